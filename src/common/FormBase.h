#pragma once

#include <QPointer>
#include <QWidget>

struct AppGlobals;
#include <QMdiSubWindow>

// Base of every screen: an MDI child of the main window (a top-level window when there is no
// main window, as in some tests), centred with CenterForm, with load and unload hooks, and able to
// disable the screen that opened it while it is open.
class FormBase : public QWidget {
    Q_OBJECT
public:
    explicit FormBase(AppGlobals& g, QWidget* parent = nullptr);
    ~FormBase() override;

    // Puts the form in the main window's MDI area, centres it, runs Form_Load and shows it (unless
    // the load already closed it). `opener`, when given, is disabled until this form closes.
    void ShowForm(FormBase* opener = nullptr);
    // Closes the form (runs Form_Unload once, re-enables the opener) and deletes it later.
    void CloseForm();
    bool IsClosed() const { return closed_; }

    QMdiSubWindow* SubWindow() const { return sub_; }
    // The window a user sees: the MDI frame, or the form itself when top-level.
    QWidget* Frame() const;

signals:
    void FormClosed();

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    void closeEvent(QCloseEvent* e) override;

    AppGlobals& g;

private:
    void FinishClose();

    QPointer<QMdiSubWindow> sub_;
    QPointer<QMdiSubWindow> previous_; // the window that was in front when this one opened
    QPointer<FormBase> opener_;
    bool closed_ = false;
    bool loading_ = false;
};

// Places a form in the middle of its container (the MDI area), or of the screen without one.
void CenterForm(QWidget* form, QWidget* container);
