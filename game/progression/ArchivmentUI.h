#pragma once
// The two labels of an achievement line.
namespace engine {
class Text;
}

struct ArchivmentUI {
    engine::Text* nameUI = nullptr;
    engine::Text* description = nullptr;
};
