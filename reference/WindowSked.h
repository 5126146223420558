#pragma once

#include "reference/ReferenceWindow.h"
#include "reference/SkedEntry.h"

#include <array>
#include <vector>

class AnchoredPage;
class QAction;
class QCheckBox;
class QComboBox;
class QDateTime;
class QMenu;
class QTimer;
class SkedListBox;
class SkedTextCache;
struct SettingsStore;
class UtcClock;

// The station schedule window: the MF and HF broadcasts of one band at a
// time, with a UTC clock in its title and a jump to the entry current now.
// There is at most one; instance() makes it (built, opened and shown) when
// none is open, and closing it discards it.
class WindowSked : public ReferenceWindow {
    Q_OBJECT
public:
    // The open window, or a new one opened with the system clock, the
    // application's settings and the shipped schedule files.
    static WindowSked* instance(SettingsStore& settings);

    // A window over the given clock, settings and schedule texts; it runs no
    // handler until Event_Open is called.
    WindowSked(const UtcClock& clock, SettingsStore& settings, SkedTextCache& hfText,
               SkedTextCache& mfText, QWidget* parent = nullptr);
    ~WindowSked() override;

    // ---- Handlers ----
    bool Listbox1_CellClick(int row, int column);  // always false
    bool Listbox1_ContextualMenuAction(QAction& chosen);
    bool Listbox1_ConstructContextualMenu(QMenu& base);
    void PopupMenu1_Change();
    void Timer1_Action();
    void CheckBoxCurrent_Action();
    void Event_Open();

private:
    // ---- Methods ----
    void ReadHfSked();
    void ReadMfSked();
    void UpdateSkeds();
    void Update518();
    void UpdateOther();
    void UpdateHf();
    void MakeListCurrent(std::int64_t timeOfDay);  // HHMM
    void SetColumnWidths();
    void MakeListCurentNow();

    void CreateControls();
    void SetTitle(const QDateTime& utc);
    void AppendRows(const std::vector<std::array<QString, 7>>& rows);

    std::vector<SkedEntryClass> hfSkeds;
    std::vector<SkedEntryClass> mfSkeds;

    // ---- Controls, each named by its object name ----
    SkedListBox* Listbox1 = nullptr;
    QComboBox* PopupMenu1 = nullptr;  // 0 "518 kHz", 1 "Other MF", 2 "HF"
    QTimer* Timer1 = nullptr;         // 1000 ms, running from creation
    QCheckBox* CheckBoxCurrent = nullptr;

    const UtcClock& clock_;
    SkedTextCache& hfText_;
    SkedTextCache& mfText_;
    AnchoredPage* page_ = nullptr;
};
