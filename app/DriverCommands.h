#pragma once
// The driver's command table. To add a command, write its handler and add one line to Install();
// a command that belongs to the game installs itself from the game layer with Driver::Add.
namespace vextor {

class Driver;

class DriverCommands {
public:
    static void Install(Driver& driver);

    // Upper bounds of one request, so a typo cannot stall the driver for hours.
    static constexpr double MAX_ADVANCE_SECONDS = 3600.0;
    static constexpr long long MAX_FRAMES = 1000000;
};

}  // namespace vextor
