#pragma once

#include "kit/FormBase.h"

class QPushButton;
class QRadioButton;

// Leave screen: marks the user as out of the system and ends the program.
class frmSalir : public FormBase {
    Q_OBJECT
public:
    explicit frmSalir(AppGlobals& g, QWidget* parent = nullptr);

protected:
    void Form_Load() override;

private:
    void OKButton_Click();

    QRadioButton* Option1_;
    QPushButton* OKButton_;
};
