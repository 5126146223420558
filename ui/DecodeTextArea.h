#pragma once

#include <QTextEdit>

#include <functional>

class QAction;
class QMenu;

// A decoder's text pane. Its window decides about every key and builds and
// carries out its contextual menu; its text can be selected and copied, but
// nothing cut, pasted, dropped, deleted or undone changes it: its text
// changes only through the program.
class DecodeTextArea : public QTextEdit {
    Q_OBJECT
public:
    // Returns true when the key is handled (and so does not reach the text).
    using KeyDownHandler = std::function<bool(const QString& key)>;
    // Fills the menu; returns true to show it.
    using ConstructMenuHandler = std::function<bool(QMenu& menu, int x, int y)>;
    using MenuActionHandler = std::function<bool(QAction& chosen)>;

    explicit DecodeTextArea(QWidget* parent = nullptr);

    void setKeyDownHandler(KeyDownHandler handler) { keyDown_ = std::move(handler); }
    void setContextualMenuHandlers(ConstructMenuHandler construct, MenuActionHandler action);

    // True while the view is at the end of the text: it stays true as text
    // grows below a view that was at the end, and turns false once the view
    // is scrolled up, until it is scrolled back down to the end.
    bool showsEnd() const { return showsEnd_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    KeyDownHandler keyDown_;
    ConstructMenuHandler constructMenu_;
    MenuActionHandler menuAction_;
    bool showsEnd_ = true;
};

// Tabs every 56 points, however far along the line, and no fixed tab stops.
void setUnlimitedTab(QTextEdit& area);
