// Entry point. Until the main window exists the program only reports its version.
#include <cstdio>

int main(int, char **)
{
    std::printf("Quillmar %s\n", QM_VERSION);
    return 0;
}
