#pragma once

#include <QString>
#include <QStringList>

// The customer's pole display: two lines of text facing the customer.
class CustomerDisplay {
public:
    virtual ~CustomerDisplay() = default;
    static constexpr int kColumnas = 20;

    // Shows the two lines (each cut to the display's width).
    void Muestra(const QString& linea1, const QString& linea2)
    {
        mostradas_ = {linea1, linea2};
        Envia(linea1, linea2);
    }
    // What the display shows now, as last sent.
    QStringList Mostradas() const { return mostradas_; }

protected:
    virtual void Envia(const QString& linea1, const QString& linea2) = 0;

private:
    QStringList mostradas_;
};
