#pragma once

#include <QString>
#include <optional>

enum class MsgIcon { None, Information, Exclamation, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Every message box and text-input dialog of the program goes through this port, so tests can
// answer them without blocking and check the exact text, icon and title a user would see.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An empty title means the application title ("Tendaro").
    virtual MsgAnswer Message(const QString& text, MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                              const QString& title = QString()) = 0;

    // A text-input dialog; nullopt when the user cancels.
    virtual std::optional<QString> InputText(const QString& prompt, const QString& title = QString(),
                                             const QString& defaultText = QString(), bool password = false) = 0;
};

// The real dialogs: QMessageBox and QInputDialog. Enter answers with the default button.
class QtDialogs : public Dialogs {
public:
    MsgAnswer Message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override;
    std::optional<QString> InputText(const QString& prompt, const QString& title, const QString& defaultText,
                                     bool password) override;
};
