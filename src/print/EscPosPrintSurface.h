#pragma once

#include "print/EscPos.h"
#include "print/PrintSurface.h"

#include <QByteArray>
#include <QVector>
#include <functional>

// The paper and character table of a counter printer spoken to in ESC/POS.
struct EscPosPapel {
    int anchoMm = 80; // 80 or 58
    EscPos::CodePage codePage = EscPos::CodePage::PC858;
    // Printers without their own QR command get the code as a picture.
    bool qrComoImagen = false;

    // Dots across the printable width at 203 dots per inch: 72 mm on 80 mm paper, 48 mm on 58 mm.
    int Puntos() const { return anchoMm == 58 ? 384 : 576; }
};

// The print surface of a counter printer in ESC/POS: the layout the reports draw for the receipt
// roll (72 mm, positions in twips or character cells) scaled to the paper, each text placed at its
// position with the printer's own fonts: body text in font B, a larger size in font A, the total's
// size double width and height; bold as the printer's emphasis. A line centred by the markup is
// centred by the printer, the QR code is the printer's own, and each document ends with a cut.
// A text that would pass the paper's edge moves left, and a line still too wide is set closer,
// so nothing printed is cut. EndDoc hands the whole job to `send`.
class EscPosPrintSurface : public SurfaceState {
public:
    using Envio = std::function<void(const QByteArray& trabajo)>;
    EscPosPrintSurface(const EscPosPapel& papel, Envio send);

    void SetScaleMode(ScaleUnit unit) override { unit_ = unit; }
    void SetCurrentX(double x) override;
    void SetCurrentY(double y) override;
    double CurrentX() const override;
    double CurrentY() const override;
    double ScaleWidth() const override;

    void PrintLine(const QString& text) override;
    void PrintText(const QString& text) override;
    void NewLine() override;
    void PrintCentredLine(const QString& text) override;
    void PaintPicture(const QPicture& picture, double x, double y, double width, double height) override;
    void PaintQrCode(const QString& text, const QPicture& picture, double x, double y, double width,
                     double height) override;
    void EndDoc() override;

    // The bytes so far (the whole job once ended).
    const QByteArray& Bytes() const { return out_; }

    // The layout's roll: 72 mm in twips.
    static constexpr double kRollTwips = 72 / 25.4 * 1440;

private:
    // How the printer draws a size: font B or A, width and height multipliers; dots a character.
    struct Estilo {
        bool fontB = true;
        int ancho = 1, alto = 1;
        bool bold = false;
        int Puntos() const { return (fontB ? 9 : 12) * ancho; }
        bool operator==(const Estilo&) const = default;
    };
    struct Trozo {
        double xTwips;
        QString text;
        Estilo estilo;
    };

    Estilo EstiloActual() const;
    void Aplica(const Estilo& e);
    void CierraRenglon();
    void Avanza();
    void VerificaAbierto() const;
    double DotsPerTwip() const { return papel_.Puntos() / kRollTwips; }

    EscPosPapel papel_;
    Envio send_;
    QByteArray out_;
    double x_ = 0, y_ = 0; // twips
    double papelY_ = 0;    // twips: how far the paper has gone
    QVector<Trozo> renglon_;
    Estilo impresora_; // what the printer is set to
    bool justificado_ = false;
    bool ended_ = false;
};
