#pragma once
// The main window's tab control: hosts pages as tabs, in the order of Pages.
// It never owns a page: a removed page goes back to its owner, and pages
// still hosted when the control goes are detached, not deleted.
// QTabWidget::currentChanged reports every change of the active tab; a
// change by the operator calls no OnSetActive.
#include <QList>
#include <QTabWidget>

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

private:
    void Forget(QObject* page);
};
