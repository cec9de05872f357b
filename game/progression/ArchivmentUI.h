#pragma once
// The two labels of an achievement line.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
namespace engine {
class Text;
}

struct ArchivmentUI {
    engine::Text* nameUI = nullptr;
    engine::Text* description = nullptr;
};
