#include "ui/pagos_play.h"

namespace velmora {

// No store build is made yet: the desktop, web and test builds carry no "play" feature.
bool PagosPlay::es_play() { return false; }

}  // namespace velmora
