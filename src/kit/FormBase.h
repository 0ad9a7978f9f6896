#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <functional>

struct AppGlobals;

// Base of every screen: an MDI child of the main window (a top-level window when there is no
// main window, as in some tests), centred with CenterForm, with load and unload hooks, and able to
// disable the screen that opened it while it is open.
class QAbstractButton;
class QLineEdit;
class QVBoxLayout;
class FormBase : public QWidget {
    Q_OBJECT
public:
    // The form's names and size, and its layout with the title line ("Label1") on top.
    QVBoxLayout* Encabeza(const QString& nombre, const QString& ventana, QSize minimo, const QString& titulo);
    // `boton` closes the form, and so does Esc.
    void CierraCon(QAbstractButton* boton);
    // `boton` runs `accion` (the form's confirm), and so does Enter in `caja`.
    void AceptaCon(QAbstractButton* boton, QLineEdit* caja, const std::function<void()>& accion);
    explicit FormBase(AppGlobals& g, QWidget* parent = nullptr);
    ~FormBase() override;

    // Puts the form in the main window's MDI area, centres it, runs Form_Load and shows it (unless
    // the load already closed it). `opener`, when given, is disabled until this form closes.
    void ShowForm(FormBase* opener = nullptr);
    // Closes the form (runs Form_Unload once, re-enables the opener) and deletes it later, or
    // only hides it when it is kept.
    void CloseForm();
    // The user's own close (Esc, the close picture): closes when PuedeCerrar agrees.
    void PideCerrar();
    // Closed, or not yet opened.
    bool IsClosed() const { return closed_; }
    // A kept form: closing hides it in its frame instead of deleting both, and ShowForm opens the
    // same form again (its Form_Load and Form_Unload run on every opening and closing), so opening
    // it again costs its Form_Load and no building. Its frame, a child of the work area, goes with
    // the main window.
    void SetConservaAlCerrar() { conserva_ = true; }
    // For a kept form not yet opened: puts it in its frame, hidden, and lets the style dress it,
    // so that even its first opening only loads and shows it.
    void Prepara();

    // A screen for administrators only: false when it refused to open (see SoloAdministradores).
    bool Autorizado() const { return autorizado_; }

    QMdiSubWindow* SubWindow() const { return sub_; }
    QSize sizeHint() const override;
    // The window a user sees: the MDI frame, or the form itself when top-level.
    QWidget* Frame() const;

signals:
    void FormClosed();

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Asked before the user's own close; false keeps the form open (work typed and not stored).
    virtual bool PuedeCerrar() { return true; }
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

    // The size the form opens at where the work area has room; it shrinks to its layout's minimum
    // on a smaller screen.
    void SetTamanoPreferido(const QSize& size) { preferido_ = size; }
    // Esc closes the form (a key no control of the form used).
    void SetCierraConEsc(bool on = true) { escCloses_ = on; }
    // The control the first keystroke belongs to. The focus is given once the form is on screen,
    // after the window system has placed it; with `alVolver`, also whenever the form is enabled
    // again (back from a keypad or a payment form opened over it), and whenever the focus is lost
    // or leaves the form while it is in front (a message box closed, a click on the empty area):
    // it goes back where it was in the form, so the form's keys keep working.
    void SetPrimerFoco(QWidget* w, bool alVolver = false);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The Form_Load of a screen for administrators only: anybody else is told so and the form
    // closes (false); an administrator leaves it authorised (true).
    bool SoloAdministradores();

    AppGlobals& g;

private:
    // The frame in the main window's work area (null without one), made on the first opening.
    QMdiArea* PonEnMarco();
    void FinishClose();
    // Enabled, shown and the active window of the MDI area (or top-level).
    bool EnFrente() const;
    void VigilaFoco(QWidget* now);
    void RecuperaFoco();

    QPointer<QMdiSubWindow> sub_;
    QPointer<QMdiSubWindow> previous_; // the window that was in front when this one opened
    QPointer<FormBase> opener_;
    bool closed_ = false;
    bool loading_ = false;
    bool conserva_ = false;
    bool escCloses_ = false;
    QPointer<QWidget> firstFocus_;
    bool focusOnReturn_ = false;
    QPointer<QWidget> lastFocus_; // the last control of this form that had the focus
    QPointer<QWidget> watchedWindow_;
    QSize preferido_;
    bool autorizado_ = false;
};

// Places a form in the middle of its container (the MDI area), or of the screen without one.
void CenterForm(QWidget* form, QWidget* container);
