/*
 * Implements the test ports. Each one records its calls into public fields a test reads, and takes
 * its answers from queues or settings the test fills beforehand. Queued answers are used front
 * first, and an empty queue falls back to a default. The printer hands callers a forwarding
 * surface and keeps the shared recording itself, so a document can still be inspected after the
 * screen drops it.
 */
#include "support/TestPorts.h"

MsgAnswer ScriptedDialogs::Message(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title)
{
    Shown s{text, icon, buttons, title};
    messages.append(s);
    // onMessage runs after the message is recorded and before an answer is taken, so it can
    // inspect the screen or queue the answer.
    if (onMessage)
        onMessage(s);
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Unscripted, the default button answers.
    if (buttons == MsgButtons::YesNoDefaultNo)
        return MsgAnswer::No;
    return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgAnswer::Yes : MsgAnswer::Ok;
}

std::optional<QString> ScriptedDialogs::ChooseFolder(const QString&, const QString& start)
{
    folderStarts.append(start);
    // No queued folder means cancel; a nullopt entry also cancels but is used up.
    if (folders.empty())
        return std::nullopt;
    const bool cancelled = !folders.front().has_value();
    const QString f = cancelled ? QString() : *folders.front();
    folders.pop_front();
    if (cancelled)
        return std::nullopt;
    return f;
}

std::optional<QString> ScriptedDialogs::InputText(const QString& prompt, const QString&, const QString& defaultText,
                                                  bool, int maxLength)
{
    prompts.append(prompt);
    maxLengths.append(maxLength);
    // With no queued input, the dialog accepts its default text unchanged, without cutting it to
    // maxLength.
    if (inputs.empty())
        return defaultText;
    bool cancelled = !inputs.front().has_value();
    QString text = cancelled ? QString() : *inputs.front();
    inputs.pop_front();
    if (cancelled)
        return std::nullopt;
    // A limit of 0 or less leaves the text whole; with maxLength 3, the answer "12345" becomes
    // "123".
    if (maxLength > 0)
        text.truncate(maxLength);
    return text;
}

bool ScriptedDialogs::WaitForServer(const QString& text, const QString& detail,
                                    const std::function<bool(QString& detail)>& attempt)
{
    // Each attempt gets the latest detail and may rewrite it, and a failure appends the rewritten
    // one, so details holds one entry more than the failed attempts. With waitAttempts 0, attempt
    // never runs and the result is false.
    waits.append({text, {detail}, 0});
    for (int n = 1; n <= waitAttempts; ++n) {
        if (onWait)
            onWait(n);
        QString d = waits.last().details.last();
        ++waits.last().attempts;
        if (attempt(d))
            return true;
        waits.last().details.append(d);
    }
    return false;
}

QStringList ScriptedDialogs::Texts() const
{
    QStringList out;
    for (const Shown& s : messages)
        out << s.text;
    return out;
}

bool RecordingLauncher::StartDetached(const QString& program, const QStringList& arguments)
{
    calls.append({program, arguments, true});
    return true;
}

void RecordingLauncher::Start(const QString& program, const QStringList& arguments,
                              std::function<void(const QString&)> onOutput, std::function<void(int)> onFinished)
{
    calls.append({program, arguments, false});
    // Start runs its callbacks at once, output before exit code, and never passes empty output.
    if (onOutput && !output.isEmpty())
        onOutput(output);
    if (onFinished)
        onFinished(exitCode);
}

bool RecordingPrinter::SelectPrinter(const QString& name)
{
    // An unknown name leaves the current printer unchanged.
    if (!installed.contains(name))
        return false;
    current = name;
    return true;
}

namespace {
// Hands the operations to a recording the printer keeps after the caller drops the surface.
class ForwardingSurface : public PrintSurface {
public:
    explicit ForwardingSurface(std::shared_ptr<RecordingPrintSurface> r) : r_(std::move(r)) {}
    void SetScaleMode(ScaleUnit u) override { r_->SetScaleMode(u); }
    ScaleUnit ScaleMode() const override { return r_->ScaleMode(); }
    void SetCurrentX(double x) override { r_->SetCurrentX(x); }
    void SetCurrentY(double y) override { r_->SetCurrentY(y); }
    double CurrentX() const override { return r_->CurrentX(); }
    double CurrentY() const override { return r_->CurrentY(); }
    double ScaleWidth() const override { return r_->ScaleWidth(); }
    void SetFontName(const QString& n) override { r_->SetFontName(n); }
    void SetFontSize(double p) override { r_->SetFontSize(p); }
    void SetFontBold(bool b) override { r_->SetFontBold(b); }
    QString FontName() const override { return r_->FontName(); }
    double FontSize() const override { return r_->FontSize(); }
    bool FontBold() const override { return r_->FontBold(); }
    void PrintLine(const QString& t) override { r_->PrintLine(t); }
    void PrintText(const QString& t) override { r_->PrintText(t); }
    void NewLine() override { r_->NewLine(); }
    void PaintPicture(const QPicture& p, double x, double y, double w, double h) override
    {
        r_->PaintPicture(p, x, y, w, h);
    }
    void EndDoc() override { r_->EndDoc(); }

private:
    std::shared_ptr<RecordingPrintSurface> r_;
};
} // namespace

std::unique_ptr<PrintSurface> RecordingPrinter::BeginDocument(const QString& title)
{
    // Failing to start throws before anything is recorded, so documents and titles stay as they
    // were.
    if (failToStart)
        throw PrintError(QStringLiteral("La impresora %1 no responde.").arg(current));
    auto doc = std::make_shared<RecordingPrintSurface>();
    if (failAfter >= 0)
        doc->FailAfter(failAfter);
    documents.push_back(doc);
    titles << title;
    // The caller owns only the forwarder; the recording lives on in documents.
    return std::make_unique<ForwardingSurface>(doc);
}

int RecordingPrinter::EndedCount() const
{
    int n = 0;
    for (const auto& d : documents)
        n += d->Ended() ? 1 : 0;
    return n;
}
