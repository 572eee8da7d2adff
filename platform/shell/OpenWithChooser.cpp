/*
 * Resolves the requested file, then either hands it to the installed hook or shows a dialog
 * listing the desktop's applications. The constructor builds the controls, fills the list from GIO
 * and then connects the signals. Each list item carries its application's id, and launchSelected()
 * uses that id to find the GAppInfo reference held in m_applications. Those references last until
 * the destructor releases them.
 */
#include "platform/shell/OpenWithChooser.h"

#include "platform/shell/ShellTarget.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

OpenWithChooser::Hook &hook()
{
    static OpenWithChooser::Hook installed;
    return installed;
}

// A themed icon offers several names, and the first one the current theme has is taken. A file
// icon works only when it has a local path. Otherwise the result is an empty icon and the row
// shows just its text. The GIcon belongs to the application and is not released here.
QIcon iconOf(GAppInfo *application)
{
    GIcon *icon = g_app_info_get_icon(application);
    if (icon && G_IS_THEMED_ICON(icon)) {
        for (const char *const *name = g_themed_icon_get_names(G_THEMED_ICON(icon)); name && *name; ++name) {
            if (QIcon::hasThemeIcon(QString::fromUtf8(*name)))
                return QIcon::fromTheme(QString::fromUtf8(*name));
        }
    } else if (icon && G_IS_FILE_ICON(icon)) {
        if (char *path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)))) {
            QIcon result(QString::fromUtf8(path));
            g_free(path);
            return result;
        }
    }
    return {};
}

} // namespace

void OpenWithChooser::setHook(Hook newHook)
{
    hook() = std::move(newHook);
}

OpenWithChooser *OpenWithChooser::open(const QString &file)
{
    const ShellTarget target = ShellTarget::resolve(file);
    if (target.error)
        return nullptr;
    // Resolving comes first, so a hook is called only for targets that could be resolved, never
    // for a missing file.
    if (hook()) {
        hook()({file, target.target});
        return nullptr;
    }
    auto *chooser = new OpenWithChooser(target.target, target.isAddress);
    chooser->show();
    return chooser;
}

OpenWithChooser::OpenWithChooser(const QString &target, bool isAddress)
    : m_target(target), m_isAddress(isAddress)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Application-modal, so it stays usable over the program's own modal windows.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle("Open with");

    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(QString("Choose the program to open \"%1\":")
                                  .arg(isAddress ? target : QFileInfo(target).fileName()));
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    m_list = new QListWidget;
    layout->addWidget(m_list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    // The box's accepted signal is not connected; a click on this button reaches launchSelected(),
    // which launches and then accepts.
    m_open = buttons->addButton("Open", QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, 480);

    // m_list and m_open must exist by now: filling disables the button, and wiring connects both.
    fillApplications();
    wireEvents();
}

OpenWithChooser::~OpenWithChooser()
{
    for (void *application : m_applications)
        g_object_unref(application);
}

void OpenWithChooser::wireEvents()
{
    // The row is -1 when nothing is current, which disables the button again.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_open->setEnabled(row >= 0); });
    connect(m_list, &QListWidget::itemActivated, this, &OpenWithChooser::launchSelected);
    connect(m_open, &QPushButton::clicked, this, &OpenWithChooser::launchSelected);
}

void OpenWithChooser::fillApplications()
{
    GList *all = g_app_info_get_all();
    for (GList *node = all; node; node = node->next) {
        auto *application = G_APP_INFO(node->data);
        if (!g_app_info_should_show(application))
            continue;
        // An extra reference is taken because freeing the list below drops the one that GIO handed
        // over. The destructor releases this one.
        m_applications.push_back(g_object_ref(application));
        auto *item = new QListWidgetItem(iconOf(application), QString::fromUtf8(g_app_info_get_name(application)));
        item->setData(Qt::UserRole, QString::fromUtf8(g_app_info_get_id(application)));
        m_list->addItem(item);
    }
    g_list_free_full(all, g_object_unref);
    // Sorting moves the rows but not m_applications, so a row number must not be used as an index
    // into that vector.
    m_list->sortItems();
    m_open->setEnabled(false);
}

void OpenWithChooser::launchSelected()
{
    const QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    const QString id = item->data(Qt::UserRole).toString();
    // Looks the application up by id, as the sorted rows no longer follow the vector's order.
    for (void *application : m_applications) {
        if (QString::fromUtf8(g_app_info_get_id(G_APP_INFO(application))) == id) {
            ShellTarget target;
            target.target = m_target;
            target.isAddress = m_isAddress;
            target.launchWith(G_APP_INFO(application));
            break;
        }
    }
    accept();
}
