#include "app/controls/tab_ctrl_ex.h"

#include "app/controls/tab_page.h"

CMFCTabCtrlEx::CMFCTabCtrlEx(QWidget* parent) : QTabWidget(parent) {}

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
