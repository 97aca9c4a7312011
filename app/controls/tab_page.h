#pragma once
// A page that the tab control hosts (or a window shows as a plain child).
// The page builds its controls when it is constructed; creating the page
// makes it a child of its parent and runs its initialisation, destroying it
// detaches it again while the object stays with its owner.
#include <QWidget>

class TabPage : public QWidget {
    Q_OBJECT

public:
    explicit TabPage(QWidget* parent = nullptr);

    void CreatePage(QWidget* parent);
    void DestroyPage();
    bool IsCreated() const { return created_; }

    // Runs once per creation, after the page became a child.
    virtual bool OnInitDialog() { return true; }
    // Runs when the tab control makes the page's tab the active one.
    virtual bool OnSetActive() { return true; }

private:
    bool created_ = false;
};
