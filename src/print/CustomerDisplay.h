#pragma once

#include <QString>

// The customer's pole display: two lines of text facing the customer.
class CustomerDisplay {
public:
    virtual ~CustomerDisplay() = default;
    static constexpr int kColumnas = 20;

    // Shows the two lines (each cut to the display's width).
    virtual void Muestra(const QString& linea1, const QString& linea2) = 0;
};
