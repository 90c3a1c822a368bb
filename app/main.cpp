#include "Core_Initializer.h"

int main() {
    const Core::Initializer core;
    return 0;
}
