#pragma once
// The control classes that the dialog descriptions of a language pack may name. The
// dialog reader refuses a description naming any other class.
#include <string_view>

// Start-up routine 13.
void RegisterFormClasses();
bool FormClassesRegistered();
bool IsFormClassRegistered(std::string_view className);
