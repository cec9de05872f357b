#pragma once
// Tags by which contacts and touches recognise objects.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").

class GameTags {
public:
    static constexpr const char* CUBE = "cube";    // every cube body; the pick target of touches
    static constexpr const char* ADMOB = "admob";  // the advertisement-network adapter's object
    static constexpr const char* FLOOR = "floor";  // the field's floor
};
