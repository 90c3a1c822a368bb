#include "Engine_Main.h"

#include <string>

int main(int argc, char** argv) {
    // The command line travels as one text without the program's name; nothing reads it.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return Engine::RunApplication(commandLine.c_str());
}
