#pragma once

#include <QString>

// "( CIENTO QUINCE PESOS 25/100 M.N. )". Rounds the caller's amount to the cent (half to even)
// and writes it back; a negative amount becomes 0 and gives "".
QString AmountInWords(double& amount);
