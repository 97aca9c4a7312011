#pragma once
// What our own controls share towards screen readers: a factory that Qt
// asks for their interfaces, and an editable-text widget interface with
// one selection and no attributes of its own.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

namespace uikit {

// Holds a factory in Qt's list while it lives.
class AccessibleFactoryInstall {
public:
    explicit AccessibleFactoryInstall(QAccessible::InterfaceFactory factory);
    ~AccessibleFactoryInstall();
    AccessibleFactoryInstall(const AccessibleFactoryInstall&) = delete;
    AccessibleFactoryInstall& operator=(const AccessibleFactoryInstall&) = delete;

private:
    QAccessible::InterfaceFactory factory_;
};

// Lets Qt find an Accessible for every Widget of this module until the
// module ends; once is enough. Each module that shows such widgets has its
// own copy of the factory: a library that is unloaded takes its copy out of
// Qt's list as it goes.
template <class Widget, class Accessible>
void InstallAccessibleFactory() {
    static const AccessibleFactoryInstall installed(
        [](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className != QLatin1String(Widget::staticMetaObject.className())) return nullptr;
            auto* widget = qobject_cast<Widget*>(object);
            return widget ? new Accessible(widget) : nullptr;
        });
}

class AccessibleTextWidget : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleTextWidget(QWidget* widget);

    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    void addSelection(int startOffset, int endOffset) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
};

}  // namespace uikit
