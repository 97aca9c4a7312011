/*
 * Moves a page between parents, with created_ already true when OnInitDialog runs.
 */
#include "app/controls/tab_page.h"

TabPage::TabPage(QWidget* parent) : QWidget(parent) {}

void TabPage::CreatePage(QWidget* parent) {
    setParent(parent);
    created_ = true;
    OnInitDialog();
}

void TabPage::DestroyPage() {
    hide();
    setParent(nullptr);
    created_ = false;
}
