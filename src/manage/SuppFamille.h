#pragma once

#include "controls/ModalForm.h"

namespace data {
class TDM;
}

namespace manage {

/// Asks whether to delete the current family, whose recipes go with it, and deletes it.
class TFrmSuppFamille : public controls::ModalForm
{
    Q_OBJECT

public:
    TFrmSuppFamille(data::TDM &dm, QWidget *owner);

private:
    void MyButton1Click();
    void MyButton2Click();

    data::TDM &m_dm;
};

} // namespace manage
