#pragma once

#include <QString>
#include <functional>
#include <optional>

enum class MsgIcon { None, Information, Exclamation, Error, Question };
// YesNoDefaultNo: a question whose answer cannot be undone, so Enter answers "No".
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Every message box and text-input dialog of the program goes through this port, so tests can
// answer them without blocking and check the exact text, icon and title a user would see.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An empty title means the application title ("Tendaro").
    virtual MsgAnswer Message(const QString& text, MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                              const QString& title = QString()) = 0;

    // A text-input dialog; nullopt when the user cancels. `maxLength` (0: none) is the most the box
    // takes, the size of the column the text goes to.
    virtual std::optional<QString> InputText(const QString& prompt, const QString& title = QString(),
                                             const QString& defaultText = QString(), bool password = false,
                                             int maxLength = 0) = 0;

    // A folder picked by the user, starting at `start`; nullopt when the user cancels. By default
    // none can be picked.
    virtual std::optional<QString> ChooseFolder(const QString& title, const QString& start);

    // The notice that the till is waiting for the database server: `text` for the cashier,
    // `detail` the server's own words. `attempt` runs every few seconds (and when the cashier asks)
    // until it returns true: the server answered and the action went through. It may update the
    // detail. False when the cashier stops waiting (Esc or "Cancelar"). By default a message box
    // with "Aceptar" to try again and "Cancelar".
    virtual bool WaitForServer(const QString& text, const QString& detail,
                               const std::function<bool(QString& detail)>& attempt);
};

// The real dialogs: QMessageBox and QInputDialog with Spanish buttons ("Sí", "No", "Aceptar",
// "Cancelar"). Enter answers with the default button; Esc with "Cancelar" where there is one,
// else "No", else "Aceptar".
class QtDialogs : public Dialogs {
public:
    MsgAnswer Message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title) override;
    std::optional<QString> InputText(const QString& prompt, const QString& title, const QString& defaultText,
                                     bool password, int maxLength) override;
    bool WaitForServer(const QString& text, const QString& detail,
                       const std::function<bool(QString& detail)>& attempt) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& start) override;

    // Seconds between two attempts while waiting for the server.
    static constexpr int kWaitSeconds = 3;
};
