// The glTF library's implementation, in a file of its own: it is large and
// slow to compile, and no edit of the model reader rebuilds it.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include "motor/animacion/gltf.h"
