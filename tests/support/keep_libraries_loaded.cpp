// Linked into every program of the sanitizer build only. The GL driver, the sound and font
// libraries are loaded with dlopen and unloaded again before the leak check runs at exit; what
// they kept for the process then shows as "<unknown module>" and no suppression of a system
// library can match it. Unloading nothing keeps each allocation named after its library. (A
// program's own dlclose comes first for every library, those loaded later included.)
#include <dlfcn.h>

extern "C" int dlclose(void*) { return 0; }
