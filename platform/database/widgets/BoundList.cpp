#include "platform/database/widgets/BoundList.h"

#include "platform/database/DataSource.h"
#include "platform/database/Recordset.h"
#include "platform/base/RuntimeError.h"

#include <QKeyEvent>

namespace {
constexpr int kBoundValueRole = Qt::UserRole;
} // namespace

BoundList::BoundList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this] { emit Click(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void BoundList::setDataSource(DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &DataSource::Refreshed, this, &BoundList::refill);
    refill();
}

void BoundList::setListField(const QString &field)
{
    m_listField = field;
    refill();
}

void BoundList::setBoundColumn(const QString &field)
{
    m_boundColumn = field;
    refill();
}

void BoundList::refill()
{
    clear();
    Recordset *rs = m_source ? m_source->Recordset() : nullptr;
    if (!rs || m_listField.isEmpty() || rs->RecordCount() == 0)
        return;
    // The list walks the data source's own recordset and puts it back on its first row.
    // Runs inside the data source's Refresh(), so no error may leave it: a field that the
    // record source lacks leaves the list empty.
    try {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // The list owns the item from the start, so a missing bound field leaks nothing.
            auto *item = new QListWidgetItem(rs->Fields(m_listField).toString(), this);
            if (!m_boundColumn.isEmpty())
                item->setData(kBoundValueRole, rs->Fields(m_boundColumn).toString());
        }
        rs->MoveFirst();
    } catch (const RuntimeError &) {
        clear();
    }
}

QString BoundList::SelectedValue() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(kBoundValueRole).toString();
}

QString BoundList::SelectedText() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void BoundList::SetFocus() { setFocus(Qt::OtherFocusReason); }

int BoundList::selectedRow() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void BoundList::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter || !event->text().isEmpty())
        emit KeyPress(enter ? 13 : event->text().front().unicode());
    if (enter) {
        // Taken here: passed on, it would press the default button of the window.
        event->accept();
        return;
    }
    const int before = selectedRow();
    QListWidget::keyPressEvent(event);
    if (selectedRow() != before && selectedRow() >= 0)
        emit Click();
}
