// Command objects. A clickable control holds a ZCommand; a click executes it with an argument; the
// command hands its id and the argument to an executor (the trading view shell, for all trading
// commands), which decides what happens. ZCommandThunk wraps a plain function instead.
#pragma once

#include <functional>
#include <memory>

// The argument value that means no argument was given, for commands and executors throughout the
// views (the most negative 32-bit integer).
constexpr int kNoCommandArgument = static_cast<int>(0x80000000u);
// Arguments of a button that reports right clicks: the mouse message of the release.
constexpr int kLeftClickArgument = 514;   // WM_LBUTTONUP
constexpr int kRightClickArgument = 517;  // WM_RBUTTONUP

// Executes command ids; answers whether the command was carried out.
class IZCommandExecutioner {
public:
    virtual bool Execute(int command, int argument) = 0;

protected:
    ~IZCommandExecutioner() = default;
};

// Does nothing and answers true: the executor of commands that need none.
class CEmptyIZCommandExecutioner : public IZCommandExecutioner {
public:
    bool Execute(int command, int argument) override { return true; }
};

// A command bound to an executor, which must outlive it.
class ZCommand {
public:
    ZCommand(IZCommandExecutioner* executor, int commandId, int defaultArg = kNoCommandArgument)
        : executioner(executor), id(commandId), defaultArgument(defaultArg)
    {
    }
    virtual ~ZCommand() = default;
    ZCommand(const ZCommand&) = delete;
    ZCommand& operator=(const ZCommand&) = delete;

    // The executor's Execute with the id and the argument, or the default argument when the argument
    // is kNoCommandArgument; answers the executor's result (false without an executor).
    virtual bool Execute(int argument);

    IZCommandExecutioner* GetExecutioner() const { return executioner; }
    int GetId() const { return id; }
    int GetDefaultArgument() const { return defaultArgument; }

protected:
    IZCommandExecutioner* executioner;  // not owned
    int id;
    int defaultArgument;
};

// A command that calls a function with the argument unchanged (kNoCommandArgument is passed on) and
// answers true. Its executor part is a do-nothing executor with id 0; the function is assigned after
// construction, and calling the command while it is empty throws std::bad_function_call.
class ZCommandThunk : public ZCommand {
public:
    ZCommandThunk();
    explicit ZCommandThunk(std::function<void(int)> f);

    bool Execute(int argument) override;

    std::function<void(int)> function;
};

// The mix-in of clickable controls: owns at most one command, destroyed with the control or when
// another command is assigned. A control without a command ignores clicks as far as commands go.
class ZCommandControl {
public:
    ZCommandControl() = default;
    virtual ~ZCommandControl() = default;
    ZCommandControl(const ZCommandControl&) = delete;
    ZCommandControl& operator=(const ZCommandControl&) = delete;

    void SetCommand(std::unique_ptr<ZCommand> newCommand) { command = std::move(newCommand); }
    ZCommand* GetCommand() const { return command.get(); }
    // Executes the command with the argument; false without a command.
    bool ExecuteCommand(int argument) { return command ? command->Execute(argument) : false; }

protected:
    std::unique_ptr<ZCommand> command;
};
