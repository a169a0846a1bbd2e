#include "app/version.h"

namespace app {

const char* version() {
  return RPG_VERSION;
}

}  // namespace app
