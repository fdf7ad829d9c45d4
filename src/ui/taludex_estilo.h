#pragma once
// Widget factories shared by every page: the look is picked by object name
// from the application style sheet.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>

namespace taludex::ui {

QPushButton* _sbtn(const QString& texto, QWidget* pai = nullptr);  // object name SmBtn
QPushButton* _dbtn(const QString& texto, QWidget* pai = nullptr);  // object name DangerBtn
QPushButton* _pbtn(const QString& texto, QWidget* pai = nullptr);  // object name Primary
QPushButton* _gbtn(const QString& texto, QWidget* pai = nullptr);  // object name Ghost
QLabel* secao(const QString& texto);                               // object name Section

// A Card frame with a MetricValue label over a MetricLabel caption; the value
// label is kept so that the figure can be replaced later.
class MetricCard : public QFrame {
    Q_OBJECT  // so that findChild and qobject_cast tell it from a plain frame

public:
    MetricCard(const QString& valor, const QString& legenda, QWidget* pai = nullptr);
    QLabel* valor;
};
// The application style sheet, built from the palette.
QString build_qss();

MetricCard* metric_card(const QString& valor, const QString& legenda, QWidget* pai = nullptr);

}  // namespace taludex::ui
