#pragma once

// Ending the program on purpose (leave screen, login cancel, fatal error). The real one leaves
// the event loop with the code; tests record the request. Callers return right after asking.
class AppExit {
public:
    virtual ~AppExit() = default;
    virtual void EndProgram(int exitCode) = 0;
    virtual bool Ending() const = 0;
};

class QtAppExit : public AppExit {
public:
    void EndProgram(int exitCode) override;
    bool Ending() const override { return ending_; }

private:
    bool ending_ = false;
};
