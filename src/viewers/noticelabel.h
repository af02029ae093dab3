#pragma once

#include <QLabel>
#include <QString>

// The notice above a page. The name of a file in it comes from the page, which may make it
// as long as it likes: the name is shortened in its middle to the width of the label, so
// that both its ends are seen and the rest of the notice wraps round it.
class NoticeLabel : public QLabel
{
    Q_OBJECT

public:
    explicit NoticeLabel(QWidget *parent = nullptr);

    // The notice, with the name in place of "%1" when there is one.
    void setNotice(const QString &notice, const QString &name = QString());

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    QString m_notice;
    QString m_name;
};
