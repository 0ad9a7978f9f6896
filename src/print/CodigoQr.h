#pragma once

#include <QString>
#include <optional>
#include <qrcodegen/qrcodegen.hpp>

// The QR Code symbol of `text` (its UTF-8 bytes; error correction Low, raised as far as the
// smallest version that holds the text allows; versions 1 to 40; automatic mask), the same for the
// printed picture and the printer's own QR command. Nothing when the text does not fit.
std::optional<qrcodegen::QrCode> CodificaQr(const QString& text);
