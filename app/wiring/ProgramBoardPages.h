#pragma once
// The Control Board pages the program registers, each with its factory and refresh.

// The pages the program has: Headings, Bookmarks, Lists and Selection for now.
void RegisterProgramBoardPages();
