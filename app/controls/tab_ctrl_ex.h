#pragma once
// The main window's tab control: hosts pages as tabs, in the order of Pages.
// It never owns a page: a removed page goes back to its owner, and pages
// still hosted when the control goes are detached, not deleted.
// QTabWidget::currentChanged reports every change of the active tab; a
// change by the operator calls no OnSetActive.
//
// A switch away from the page that holds the focus moves it once, straight
// to the incoming page's control: the toolkit would first hand it to the
// window's next control as it hides the outgoing page, and a screen reader
// would say both. While a command greys the incoming page, its control
// takes the focus held, greyed as the rest, and usable at the command's end.
#include <QList>
#include <QTabWidget>
#include <functional>

class TabPage;

class CMFCTabCtrlEx : public QTabWidget {
public:
    explicit CMFCTabCtrlEx(QWidget* parent = nullptr);
    ~CMFCTabCtrlEx() override;

    // Creates the page as a child, appends it as the last tab, makes that
    // tab active and lets its page know. Returns 0.
    int AddPage(TabPage* page, const QString& label);
    // OnSetActive of the page of the active tab, if any.
    void ActivatePage();
    // Removes tab index and hands its page back (destroyed, not deleted),
    // then lets the page of the new active tab know. A bad index changes
    // nothing and gives null.
    TabPage* RemovePage(int index);

    QList<TabPage*> Pages;
    // Runs before the focus goes to an incoming page, with its tab active,
    // so that the page offers the controls it will offer once shown.
    std::function<void()> PageComing;

private:
    void Forget(QObject* page);
    void FocusIncomingPage(int index);
};
