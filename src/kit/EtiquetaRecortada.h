#pragma once

#include <QLabel>

// A one-line label that gives way when its row runs out of room: it shows as much of its text as
// fits, ending in "…", with the whole text as its tool-tip (a long branch name in the status bar
// of a 1024-wide screen). With SetEncoge, a text too wide is first drawn in a smaller letter (a
// big figure that sometimes carries a note: "C2-000123 (sin conexión)").
class EtiquetaRecortada : public QLabel {
    Q_OBJECT
public:
    explicit EtiquetaRecortada(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    void SetEncoge(bool encoge) { encoge_ = encoge; }
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool encoge_ = false;
};
