#include "app/App.h"

namespace vextor {
int RunApp(int, char**) { return 0; }
}  // namespace vextor
