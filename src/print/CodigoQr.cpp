/*
 * Encodes the text's UTF-8 bytes as a QR Code symbol and lets the encoder pick segments, version
 * and mask; text that no version can hold gives nothing.
 */
#include "print/CodigoQr.h"

#include <QByteArray>

std::optional<qrcodegen::QrCode> CodificaQr(const QString& text)
{
    using qrcodegen::QrCode;
    const QByteArray utf8 = text.toUtf8();
    try {
        return QrCode::encodeSegments(qrcodegen::QrSegment::makeSegments(utf8.constData()), QrCode::Ecc::LOW,
                                      QrCode::MIN_VERSION, QrCode::MAX_VERSION, -1, true);
    } catch (const qrcodegen::data_too_long&) {
        return std::nullopt;
    }
}
