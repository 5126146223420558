#include "ui/Window1.h"

#include "ui/AnchoredPage.h"
#include "ui/DecodeTextArea.h"
#include "ui/DesignControls.h"

#include <QTabWidget>

#include <algorithm>

// The decoder tabs of the window: each decoder's channel with the tab that
// shows it and handles its controls; the window's handlers of tab controls
// hand the work to the decoder's tab.

AnchoredPage* Window1::NewPage(int position, const QString& caption) {
    auto* page = new AnchoredPage(tabPanel1_, QSize(kDesignWidth, kDesignHeight));
    fillWithTabPageBackground(*page, *tabPanel1_);
    tabPanel1_->insertTab(position, page, caption);
    return page;
}

void Window1::AddTab() {
    const int decoder = tabCount();
    AnchoredPage* page = NewPage(decoder, QString::number(decoder + 1));
    auto& channel = *channels_.emplace_back(std::make_unique<DecoderChannel>(decoder, library_, clock_, settings_, logs_));
    connect(&channel, &DecoderChannel::statusRead, this,
            [this, decoder](const DecoderStatus& status) { recordings_.followPlayback(decoder, status); });
    tabs_.push_back(std::make_unique<DecoderTab>(channel, *page, settings_));
}

int Window1::SelectedDecoder() const {
    const int page = tabPanel1_->currentIndex();
    return page >= 0 && page < numberDecoders() ? page : -1;
}

AnchoredPage* Window1::PageOf(const QWidget* control) const {
    return control == nullptr ? nullptr : qobject_cast<AnchoredPage*>(control->parentWidget());
}

// A count outside 1 to 8 is taken as the nearest of the two: the window
// always has at least the designed tab, and the library serves at most eight.
void Window1::SetNumberOfDecoders(int n) {
    n = std::clamp(n, 1, kMaxDecoders);
    while (tabCount() < n)
        AddTab();
    // Every tab shows its saved frequency label again.
    for (int d = 0; d < n; ++d)
        tab(d).ShowSavedFrequencyLabel();
}

void Window1::SetUnlimitedTab(DecodeTextArea* area) { setUnlimitedTab(*area); }

bool Window1::TextAreaDecode_KeyDown(int index, const QString& key) { return tab(index).TextAreaDecode_KeyDown(key); }

bool Window1::TextAreaDecode_ConstructContextualMenu(int index, QMenu& base, int x, int y) {
    return tab(index).TextAreaDecode_ConstructContextualMenu(base, x, y);
}

bool Window1::TextAreaDecode_ContextualMenuAction(int index, QAction& chosen) {
    return tab(index).TextAreaDecode_ContextualMenuAction(chosen);
}
