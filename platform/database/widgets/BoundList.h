#pragma once

#include <QListWidget>
#include <QPointer>
#include <QString>

class DataSource;

// The bound list of a window: one line per row of its data source's current recordset,
// showing the row's ListField and carrying its BoundColumn. It refills itself whenever the
// data source refreshes; a refill leaves no row selected. The data source is not owned.
class BoundList : public QListWidget
{
    Q_OBJECT
public:
    explicit BoundList(QWidget *parent = nullptr);

    // Binds the list; it fills at once when the source already holds a recordset.
    void setDataSource(DataSource *source);
    void setListField(const QString &field);
    void setBoundColumn(const QString &field);

    // The BoundColumn of the selected row, and its shown text; both empty when no row is
    // selected (a Null value reads as empty too).
    QString SelectedValue() const;
    QString SelectedText() const;
    void SetFocus();

signals:
    // The user picked a row: with the mouse, or by moving the selection with the keyboard.
    void Click();
    void DblClick();
    // A key that gives a character, with its character code (13 for Enter); the list then
    // handles the key as usual, except Enter, which it leaves to the window.
    void KeyPress(int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<DataSource> m_source;
    QString m_listField;
    QString m_boundColumn;

    void refill();
    int selectedRow() const;
};
