/* The OGG Vorbis decoder of the sound layer (Debian's libstb), compiled once here. */
#include <stb_vorbis.h>
