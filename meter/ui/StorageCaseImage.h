#pragma once
// One element picture in the storage case. It reports every mouse move (the last one before
// a drag names the dragged element) and starts a drag of its own when the mouse is dragged.

#include <QImage>
#include <QWidget>

class StorageCaseImage : public QWidget
{
    Q_OBJECT
public:
    StorageCaseImage(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);

Q_SIGNALS:
    void mouseMoved(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_index;
    QImage m_picture;
    QPoint m_pressPos;
    bool m_pressed = false;
};
