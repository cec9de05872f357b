#pragma once

namespace vextor {
int RunApp(int argc, char** argv);
}
