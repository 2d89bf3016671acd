// A module of the game's name that the program must refuse by name: built as another
// version of the game would build it (ODD_INTERFACE), or with no interface version at all.
#include "qt/module_api.h"

#define EXPORTED extern "C" __attribute__((visibility("default")))

#ifdef ODD_INTERFACE
EXPORTED int corvella_module_interface() { return ODD_INTERFACE; }
#endif
EXPORTED void* corvella_make_wave_device(void*) { return nullptr; }
EXPORTED void* corvella_make_print_service() { return nullptr; }
EXPORTED void* corvella_make_chart_surface(void*) { return nullptr; }
