#pragma once
// Stays in its layer.
#include <string>
