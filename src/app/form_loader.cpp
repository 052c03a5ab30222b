#include "form_loader.h"

#include "memo.h"
#include "panel.h"

#include <QCoreApplication>
#include <QFile>
#include <QUiLoader>
#include <QWidget>

#include <optional>
#include <stdexcept>

namespace mitoka {
namespace {

class FormLoader : public QUiLoader {
public:
    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
        QWidget *widget = nullptr;
        if (className == QLatin1String("mitoka::Memo"))
            widget = new Memo(parent);
        else if (className == QLatin1String("mitoka::Panel"))
            widget = new Panel(parent);
        else
            return QUiLoader::createWidget(className, parent, name);
        widget->setObjectName(name);
        return widget;
    }
};

std::optional<QPalette::ColorRole> colorRole(const QString &name)
{
    if (name == QLatin1String("Button"))
        return QPalette::Button;
    if (name == QLatin1String("Window"))
        return QPalette::Window;
    if (name == QLatin1String("Base"))
        return QPalette::Base;
    return std::nullopt;
}

void applySettings(QWidget *widget)
{
    const QVariant pixelSize = widget->property("fontPixelSize");
    const QVariant families = widget->property("fontFamilies");
    if (pixelSize.isValid() || families.isValid()) {
        QFont font = widget->font();
        if (pixelSize.isValid())
            font.setPixelSize(pixelSize.toInt());
        if (families.isValid())
            font.setFamilies(families.toStringList());
        widget->setFont(font);
    }
    if (const auto role = colorRole(widget->property("backgroundRole").toString())) {
        widget->setBackgroundRole(*role);
        widget->setAutoFillBackground(true);
    }
}

} // namespace

QWidget *loadForm(const QString &path, QWidget *host)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open the window layout " + path.toStdString());
    // The form uses Qt's own widgets and ours, no Designer plugins. A loader
    // would load every plugin it finds under the library paths when it is
    // made (among them one that pulls in Qt Quick), so it is made without
    // them: that keeps start-up short.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    FormLoader loader;
    QCoreApplication::setLibraryPaths(libraryPaths);
    QWidget *form = loader.load(&file, host);
    if (!form)
        throw std::runtime_error("cannot load the window layout " + path.toStdString() + ": " +
                                 loader.errorString().toStdString());
    // Parents first, so that a child's own font is set after its parent's.
    applySettings(form);
    for (QWidget *child : form->findChildren<QWidget *>())
        applySettings(child);
    return form;
}

} // namespace mitoka
