#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the ESC/POS commands the program sends to a counter printer or customer display.
namespace EscPos {

// The printer's character table for letters outside ASCII. PC858 is PC850 with the euro sign.
enum class CodePage { PC850, PC858 };

// "PC850"/"850" or "PC858"/"858" (any case); anything else is PC858.
CodePage CodePageFromName(const QString& name);

// The text in the code page; a character the page lacks prints as "?".
QByteArray Encode(const QString& text, CodePage page);
// The character a code-page byte stands for (for reading a printer's stream back).
QChar Decode(unsigned char byte, CodePage page);

constexpr char ESC = 0x1B, GS = 0x1D, DLE = 0x10, EOT = 0x04, LF = 0x0A;

QByteArray Initialize(); // ESC @
// The start of every job: initialise, USA character set (so "$" stays "$"), the code page, and
// positions and feeds in dots of 1/203 inch.
QByteArray JobStart(CodePage p);
QByteArray SelectCodePage(CodePage p);  // ESC t n
QByteArray AbsolutePosition(int dots);  // ESC $ nL nH
QByteArray Justify(int how);            // ESC a n: 0 left, 1 centre
QByteArray Font(bool fontB);            // ESC M n
QByteArray Bold(bool on);               // ESC E n
QByteArray Size(int width, int height); // GS ! n, multipliers 1..8
QByteArray FeedDots(int dots);          // ESC J n, as many as it takes
QByteArray FeedAndCut();                // GS V 66 n: feed to the cutter and cut (partial)
QByteArray DrawerPulse();               // ESC p 0: the drawer on pin 2
QByteArray StatusRequest(int n);        // DLE EOT n
// GS ( k: model 2, module size, error correction ('L','M','Q','H'), store the data, print it.
QByteArray QrCode(const QByteArray& data, int moduleDots, char ecc);
// GS v 0: a raster image, `widthBytes` bytes a row, MSB the leftmost dot, 1 = black.
QByteArray RasterImage(const QByteArray& bits, int widthBytes, int rows);

// What the printer said about itself (DLE EOT 1, 2 and 4).
struct Status {
    bool answered = false;
    bool offline = false;
    bool coverOpen = false;
    bool paperOut = false;
};
Status ReadStatus(unsigned char printer, unsigned char offlineCause, unsigned char paper);

} // namespace EscPos
