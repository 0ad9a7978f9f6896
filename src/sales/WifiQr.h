#pragma once

#include <QPicture>
#include <QString>
#include <optional>

// The text a phone camera reads to join a WiFi network (WPA2). Backslash, ";", ",", ":" and the
// double quote are escaped in the name and password, so a network called "Tienda;2" still joins
// the right network; other names come out exactly as stored.
QString WifiJoinText(const QString& ssid, const QString& password);

// Twips per module of the QR picture.
constexpr int kQrModuleTwips = 120;

// The QR Code of `text` (its UTF-8 bytes; error correction Low, raised as far as the smallest
// version that holds the text allows; versions 1 to 40; automatic mask) as a vector picture in
// twips: black square modules on white, no quiet zone. Nothing when the text does not fit.
std::optional<QPicture> CreaQrPicture(const QString& text);
