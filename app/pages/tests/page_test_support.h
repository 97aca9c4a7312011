#pragma once
// Helpers of the page tests: a recording main window, a page assembled
// from control kinds, and ways to drive controls as the operator does.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <string>
#include <vector>

#include "app/texts/text_table.h"
#include "app/model/each_lumora.h"
#include "app/pages/cam_page_base.h"
#include "tests/fixtures/camera/fixture_paths.h"
#include "uikit/control_id.h"
#include "uikit/up_down.h"

// The main window as the pages see it; records what they hand over.
class FakePageHost : public clPageHost {
public:
    int EngineCommState() const override { return commState; }
    bool EngineTextLoadActive() const override { return textLoad; }
    int SendReportedCommand(std::u16string_view text) override {
        sent.emplace_back(text);
        return sendResult;
    }
    void ShowWaitMessage(bool show, int textNumber, int captionNumber) override {
        waits.push_back({show, textNumber, captionNumber});
    }
    QWidget* MessageBoxOwner() override { return &owner; }

    struct Wait {
        bool show;
        int text;
        int caption;
        bool operator==(const Wait&) const = default;
    };
    int commState = 0;  // idle
    bool textLoad = false;
    int sendResult = 0;
    std::vector<std::u16string> sent;
    std::vector<Wait> waits;
    QWidget owner;
};

// English texts unless a test chooses otherwise; the language is put back.
class LanguageScope {
public:
    explicit LanguageScope(int32_t index) : previous_(LanguageIndex) { LanguageIndex = index; }
    ~LanguageScope() { LanguageIndex = previous_; }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    int32_t previous_;
};

// A page of controls bound as a test describes them.
class TestPage : public clCamPageBase {
public:
    enum Kind { Edit, UpDown, Button, Slider, Combo, Check };
    struct Control {
        int32_t id;
        Kind kind;
    };
    struct Row {
        const char* section;
        std::vector<Control> controls;  // role order
    };

    explicit TestPage(std::vector<Row> rows) : rows_(std::move(rows)) {
        QLineEdit* lastEdit = nullptr;
        for (const Row& row : rows_)
            for (const Control& c : row.controls) {
                QWidget* w = nullptr;
                switch (c.kind) {
                case Edit:
                    w = lastEdit = new QLineEdit(this);
                    break;
                case UpDown:
                    w = new uikit::UpDown(lastEdit, this);
                    break;
                case Button:
                    w = new QPushButton(this);
                    break;
                case Slider:
                    w = new QSlider(Qt::Horizontal, this);
                    break;
                case Combo:
                    w = new QComboBox(this);
                    break;
                case Check:
                    w = new QCheckBox(this);
                    break;
                }
                uikit::SetControlId(w, c.id);
            }
        for (const Row& row : rows_) Wire(row);
    }

    void InitPage() override {
        calls.push_back("InitPage");
        for (const Row& row : rows_) {
            clCtrlBinding* binding = AddBinding(row.section, {});
            for (const Control& c : row.controls) BindControl(c.id, binding);
        }
        EnableToolTips();
    }
    void ApplyCamera() override {
        ResolveBindings(withSlider);
        UpdateControlState(0, 0);
    }
    int32_t UpdateControlState(intptr_t, intptr_t) override {
        calls.push_back("UpdateControlState");
        ApplyBusyState();
        return 0;
    }

    template <class W = QWidget>
    W* Get(int32_t id) const {
        return uikit::FindControl<W>(this, id);
    }

    bool withSlider = false;
    std::vector<std::string> calls;  // InitPage and UpdateControlState, in order

private:
    // Handlers by the kinds of the row: a spin row (edit, up-down, Send), a
    // typed value (edit, Send), a list, a switch, a command button.
    void Wire(const Row& row) {
        const auto& c = row.controls;
        if (c.size() >= 3 && c[0].kind == Edit && c[1].kind == UpDown && c[2].kind == Button)
            WireSpinRow(c[0].id, c[1].id, c[2].id);
        else if (c.size() == 2 && c[0].kind == Edit && c[1].kind == Button)
            WireButton(c[1].id, [this](int32_t id) { OnSendEditValue(id); });
        else if (c.size() == 1 && c[0].kind == Combo)
            WireList(c[0].id);
        else if (c.size() == 1 && c[0].kind == Check)
            WireSwitch(c[0].id);
        else if (c.size() == 1 && c[0].kind == Button)
            WireButton(c[0].id, [this](int32_t id) { OnSendCommand(id); });
    }

    std::vector<Row> rows_;
};

// A page over a loaded camera and a fake main window, created as the tab
// control creates it.
template <class Page>
struct PageRig {
    template <class... Args>
    explicit PageRig(Args&&... args) : page(std::forward<Args>(args)...) {
        page.Camera = &camera;
        page.MainDlg = &host;
        page.CreatePage(nullptr);
        page.show();
    }
    void Load(const std::string& path = kFixtureCameraFile) {
        camera.LoadCameraFile(path);
        page.ApplyCamera();
    }
    template <class Record = clCamItem>
    Record* Item(const char* section) {
        return dynamic_cast<Record*>(camera.FindBySection(section));
    }
    std::vector<std::u16string> Sent() const { return host.sent; }

    clEachLumora camera;
    FakePageHost host;
    Page page;
};

// The operator's actions.
inline void Click(QAbstractButton* button) {
    button->click();
}
inline void Choose(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
inline void LeaveEdit(QLineEdit* edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}
