#pragma once
// A drop-down whose chosen text, when longer than the box, ends in "…" at a
// character's edge instead of being cut through a letter; the whole text is
// its tooltip, and each entry of the open list carries its own.
#include <QComboBox>
#include <QString>

namespace taludex::ui {

class ListaAbreviada : public QComboBox {
public:
    explicit ListaAbreviada(QWidget* pai = nullptr);

    // The chosen text as the box shows it at its present width.
    QString texto_visivel() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void _dicas();
};

}  // namespace taludex::ui
