#pragma once

#include "platform/toolkit/ControlArray.h"
#include "platform/toolkit/Label.h"

#include <QDialog>
#include <QPixmap>

#include <functional>
#include <type_traits>

// One window of the program. As the original's forms, every window class has one default
// instance (DefaultInstance<T>::instance()): its first use loads it (Form_Load runs); Unload()
// runs Form_Unload, hides the window and frees the instance, so the next use loads a fresh
// one. An unloaded window object stays alive until its own handlers have returned.
//
// Geometry is in twips: Left/Top/Width/Height are the window's area, ScaleWidth/ScaleHeight
// the same area in the window's scale mode (twips, or pixels for ScaleMode 3). A designed size
// is the area the controls fill; a window system's frame, where there is one, comes outside it.
class Form : public QDialog
{
    Q_OBJECT
public:
    // None: no frame at all; Thin: no title bar, a one-pixel line inside the window's edge;
    // FixedDialog: the window system's dialog frame with title bar and close button.
    enum class Frame { None, Thin, FixedDialog };
    static constexpr int ScaleTwips = 1;
    static constexpr int ScalePixels = 3;

    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    void setWidth(double width);
    void setHeight(double height);
    double ScaleWidth() const;
    double ScaleHeight() const;
    bool isMinimized() const { return windowState() & Qt::WindowMinimized; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }
    void setPicture(const QPixmap &picture);
    void setBackColor(const QColor &color);
    void setScaleMode(int mode) { m_scaleMode = mode; }

    // Only the title and index screens let the user change their size; every other window
    // keeps the size the program gives it, as the window system sees it too (equal minimum
    // and maximum size).
    void setUserResizable(bool resizable);

    // Centres the window on the whole screen as the user sees it, frame included. The window
    // system gives a frame only once the window shows, so it is centred again then.
    void Centre();

    // Shows the window modally and returns when it is unloaded or hidden. When the window
    // on top has just unloaded itself, this window becomes its successor instead: the top
    // window's modal display returns first and this one is shown in its place, so walking
    // from screen to screen never deepens the stack.
    void ShowModal();
    void Unload();
    void Hide();
    bool isUnloaded() const { return m_unloaded; }

    // Runs Form_Load once; DefaultInstance calls it on first use.
    void load();

    // Tests answer modal windows through this hook: it gets each window about to be shown
    // modally and returns true when it has dealt with it (then no modal loop runs).
    using ModalHook = std::function<bool(Form &)>;
    static void setModalHook(ModalHook hook);
    static int modalDepth();   // nested modal loops now running

    // Runs one event handler: a run-time error shows "Error n. ..." and leaves the window
    // usable; the end of the program unwinds quietly.
    static void guard(const std::function<void()> &handler);

signals:
    void unloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    virtual void Form_Resize() {}
    virtual void Form_MouseMove() {}
    virtual void Form_Click() {}
    // A close request from the window system (close box, Alt+F4): unloads the window unless
    // the window gives it the meaning of one of its own buttons.
    virtual void Form_CloseRequest() { Unload(); }
    virtual void releaseDefaultInstance() {}

    // connect() with the handler run under guard().
    template <typename Sender, typename Signal, typename Handler>
    void on(Sender *sender, Signal signal, Handler handler)
    {
        connect(sender, signal, this, [handler](auto &&...args) {
            guard([&] {
                if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                    handler(args...);
                else
                    handler();
            });
        });
    }

    // Connects a control array of labels: Click and MouseMove with the index.
    template <typename Click, typename Move>
    void wireButtons(const ControlArray<Label> &buttons, Click click, Move move)
    {
        for (const auto &[index, button] : buttons) {
            const int i = index;
            on(button, &Label::Click, [click, i] { click(i); });
            on(button, &Label::MouseMove, [move, i] { move(i); });
        }
    }

    // Sets the designed size (in twips) and the kind of frame.
    void setDesignSize(double width, double height, Frame frame);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override {}

private:
    void applySize(QSize size);
    void liftSizeLimits();
    QSize frameExtent() const { return frameGeometry().size() - size(); }

    QPixmap m_picture;
    bool m_thinBorder = false;
    int m_scaleMode = ScaleTwips;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_inModal = false;
    bool m_resizing = false;
    bool m_userResizable = false;
    bool m_centred = false;         // placed by Centre() and not moved since
    QSize m_centredFrame;           // the frame's extent when it was centred
    Form *m_successor = nullptr;
};

// The default instance of a window class T.
template <typename T>
class DefaultInstance
{
public:
    static T &instance()
    {
        if (!s_instance) {
            s_instance = new T;
            s_instance->load();
        }
        return *s_instance;
    }
    static bool exists() { return s_instance != nullptr; }
    static void release(T *form)
    {
        if (s_instance == form)
            s_instance = nullptr;
    }

private:
    static inline T *s_instance = nullptr;
};

// Put in a window class's body: gives it instance() and lets Unload() free it.
#define MIRVA_DEFAULT_INSTANCE(T)                                                           \
public:                                                                                     \
    static T &instance() { return DefaultInstance<T>::instance(); }                         \
                                                                                            \
protected:                                                                                  \
    void releaseDefaultInstance() override { DefaultInstance<T>::release(this); }           \
                                                                                            \
private:
