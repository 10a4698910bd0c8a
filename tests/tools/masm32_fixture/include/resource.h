// Test fixture: the style and id names resource scripts use, from MinGW's resource headers.
#include <winresrc.h>
