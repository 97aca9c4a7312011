#include "app/controls/tab_ctrl_ex.h"

#include <QApplication>
#include <QTabBar>

#include "app/controls/tab_page.h"
#include "uikit/greyed_controls.h"

namespace {

// The control the page gives the focus to: the one it had last, or its first
// usable control in the focus chain, as the toolkit picks it; usable once a
// command that greys it has ended, so that the focus shows on a control.
QWidget* FocusTarget(QWidget* page) {
    if (QWidget* last = page->focusWidget(); last && uikit::UsableAfterCommand(last)) return last;
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            w->isVisibleTo(page) && uikit::UsableAfterCommand(w))
            return w;
    return nullptr;
}

}  // namespace

CMFCTabCtrlEx::CMFCTabCtrlEx(QWidget* parent) : QTabWidget(parent) {
    // Connected before the tab widget connects its own switch, so this runs
    // while the outgoing page is still shown.
    auto* bar = new QTabBar(this);
    connect(bar, &QTabBar::currentChanged, this, &CMFCTabCtrlEx::FocusIncomingPage);
    setTabBar(bar);
}

void CMFCTabCtrlEx::FocusIncomingPage(int index) {
    QWidget* outgoing = currentWidget();  // the page still shown
    QWidget* incoming = widget(index);
    QWidget* focus = QApplication::focusWidget();
    if (!outgoing || !incoming || outgoing == incoming || !focus || !outgoing->isAncestorOf(focus)) return;
    if (PageComing) PageComing();
    // Taken before the outgoing page hides, the focus has no other place to
    // go; a page without a control for it leaves it on its tab.
    if (QWidget* target = FocusTarget(incoming))
        uikit::GiveFocus(target);
    else
        tabBar()->setFocus(Qt::TabFocusReason);
}

CMFCTabCtrlEx::~CMFCTabCtrlEx() {
    // Children are deleted with their parent; the pages belong to their owners.
    const QList<TabPage*> pages = Pages;
    Pages.clear();
    for (TabPage* page : pages) {
        disconnect(page, nullptr, this, nullptr);
        page->DestroyPage();
    }
}

int CMFCTabCtrlEx::AddPage(TabPage* page, const QString& label) {
    page->CreatePage(this);
    page->setEnabled(true);
    Pages.append(page);
    // An owner that deletes a hosted page takes it out of the list as well.
    connect(page, &QObject::destroyed, this, &CMFCTabCtrlEx::Forget);
    const int tab = insertTab(count(), page, label);
    setCurrentIndex(tab);
    ActivatePage();
    return 0;
}

void CMFCTabCtrlEx::ActivatePage() {
    const int active = currentIndex();
    if (active >= 0 && active < Pages.size()) Pages[active]->OnSetActive();
}

TabPage* CMFCTabCtrlEx::RemovePage(int index) {
    if (index < 0 || index >= Pages.size()) return nullptr;
    TabPage* page = Pages.takeAt(index);
    disconnect(page, nullptr, this, nullptr);
    removeTab(index);
    page->DestroyPage();
    ActivatePage();
    return page;
}

void CMFCTabCtrlEx::Forget(QObject* page) {
    Pages.removeIf([page](TabPage* p) { return static_cast<QObject*>(p) == page; });
}
