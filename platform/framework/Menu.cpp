/*
 * Holds a menu model, a tree of MenuItems in which each parent owns its children, and presents it
 * lazily as Qt actions and menus. Setters store the model state and push it through updateAction
 * onto whichever Qt objects exist. An item with children, or any item directly under a MenuBar,
 * presents as a QMenu; the others present as a QAction whose trigger dispatches the item.
 * presentChildren rebuilds a menu's action list in display order, and standard edit items are
 * registered so their enabled state follows the focus. _FindMenuAction searches a window's menu
 * bar by object name.
 */
#include "framework/Menu.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <functional>

#include "framework/Application.h"
#include "framework/EditItems.h"
#include "framework/Exceptions.h"
#include "framework/Window.h"

namespace fw {

// Example: "Cmd+Shift+Q" becomes "Ctrl+Shift+Q" and "Option+X" becomes "Alt+X"; the word
// boundaries leave "Commander" as it is.
QString _PortableShortcut(const QString& shortcut) {
  QString s = shortcut.trimmed();
  if (s.isEmpty()) return s;
  static const QRegularExpression cmd(QStringLiteral("\\b(Cmd|Command)\\b"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression opt(QStringLiteral("\\b(Option|Opt)\\b"), QRegularExpression::CaseInsensitiveOption);
  s.replace(cmd, QStringLiteral("Ctrl"));
  s.replace(opt, QStringLiteral("Alt"));
  return s;
}

MenuItem::MenuItem() = default;

MenuItem::~MenuItem() {
  detail::ForgetEditItem(this);
  // Qt objects may only go while the QApplication exists; after it, the
  // process is ending and they are left to it.
  if (!QCoreApplication::instance()) {
    (void)action_.release();
    (void)menu_.release();
    for (auto& separator : presentedSeparators_) (void)separator.release();
  }
  // Children first: their actions leave this menu before it goes.
  children_.clear();
  action_.reset();
  presentedSeparators_.clear();
  menu_.reset();
}

void MenuItem::SetName(const QString& name) {
  _RequireUIThread();
  // Forgotten first, so an item renamed away from a standard edit name leaves the registry; it is
  // registered again only under a standard name.
  detail::ForgetEditItem(this);
  name_ = name;
  if (_IsStandardEditItem(name_)) detail::RememberEditItem(this);
  updateAction();
}
QString MenuItem::Name() const { return name_; }

void MenuItem::SetText(const QString& text) {
  _RequireUIThread();
  text_ = text;
  updateAction();
}
QString MenuItem::Text() const { return text_; }

void MenuItem::SetKeyboardShortcut(const QString& shortcut) {
  _RequireUIThread();
  shortcut_ = shortcut;
  // Set even for an empty shortcut, so a cleared shortcut differs from one never assigned.
  shortcutAssigned_ = true;
  updateAction();
}
QString MenuItem::KeyboardShortcut() const { return shortcut_; }
bool MenuItem::KeyboardShortcutAssigned() const { return shortcutAssigned_; }

void MenuItem::SetAutoEnable(bool on) {
  _RequireUIThread();
  autoEnable_ = on;
  updateAction();
}
bool MenuItem::AutoEnable() const { return autoEnable_; }

void MenuItem::SetVisible(bool on) {
  _RequireUIThread();
  visible_ = on;
  updateAction();
}
bool MenuItem::Visible() const { return visible_; }

void MenuItem::SetEnabled(bool on) {
  _RequireUIThread();
  enabled_ = on;
  updateAction();
}
bool MenuItem::Enabled() const { return enabled_; }

void MenuItem::Append(std::unique_ptr<MenuItem> child) {
  _RequireUIThread();
  if (!child) throw NilObjectException("NilObjectException: appending a missing menu item");
  // parent_ is a plain back pointer; the parent owns the child through children_.
  child->parent_ = this;
  children_.push_back(std::move(child));
  // A menu not yet built gets its children when _Menu first builds it.
  if (menu_) presentChildren();
  // A bar that windows already show: they show the new menu too.
  if (dynamic_cast<MenuBar*>(this) && QCoreApplication::instance())
    for (Window* w : _LiveWindows()) w->_PresentMenuBar();
}

// Direct children only, first match by name; _Lookup searches the whole subtree depth-first, this
// item included.
MenuItem* MenuItem::Child(const QString& name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

MenuItem* MenuItem::_Lookup(const QString& name) const {
  if (name_ == name) return const_cast<MenuItem*>(this);
  for (const auto& c : children_)
    if (MenuItem* found = c->_Lookup(name)) return found;
  return nullptr;
}

int MenuItem::Count() const { return static_cast<int>(children_.size()); }

MenuItem* MenuItem::Item(int i) const {
  // An index out of range gives null rather than throwing.
  return (i >= 0 && i < Count()) ? children_[static_cast<std::size_t>(i)].get() : nullptr;
}

MenuItem* MenuItem::Parent() const { return parent_; }

bool MenuItem::IsSeparator() const { return text_ == QLatin1String("-"); }

bool MenuItem::presentsAsMenu() const {
  // An item directly under a bar becomes a menu even with no children.
  return !children_.empty() || (parent_ && dynamic_cast<const MenuBar*>(parent_));
}

QAction* MenuItem::_Action() {
  _RequireUIThread();
  if (presentsAsMenu()) return _Menu()->menuAction();
  if (!action_) {
    action_ = std::make_unique<QAction>();
    // The action belongs to this item and goes with it, so capturing this does not outlive the
    // item.
    QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] { _DispatchMenuItem(*this); });
    updateAction();
    detail::EnsureEditTracking();
  }
  return action_.get();
}

QMenu* MenuItem::_Menu() {
  _RequireUIThread();
  if (!menu_) {
    menu_ = std::make_unique<QMenu>();
    presentChildren();
    // Edit items reflect the focus and selection the moment the menu opens.
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [] { _UpdateEditItems(); });
    updateAction();
  }
  return menu_.get();
}

// The model keeps its items in the order they were appended. The menu shows
// them as Linux programs do: About first and Quit last, each set apart by a
// separator, so that Quit is never the item a keyboard-opened menu highlights
// and Return chooses.
void MenuItem::presentChildren() {
  // Every presented action, old separators included, is removed before the separators are
  // destroyed.
  for (QAction* a : menu_->actions()) menu_->removeAction(a);
  presentedSeparators_.clear();
  std::vector<MenuItem*> first, middle, last;
  for (const auto& c : children_) {
    // Example: children Quit, Open, About show as About, separator, Open, separator, Quit; an
    // empty group adds no separator.
    if (dynamic_cast<AppleMenuItem*>(c.get())) first.push_back(c.get());
    else if (dynamic_cast<QuitMenuItem*>(c.get())) last.push_back(c.get());
    else middle.push_back(c.get());
  }
  for (const auto* group : {&first, &middle, &last}) {
    if (group->empty()) continue;
    if (!menu_->actions().isEmpty()) {
      auto& separator = presentedSeparators_.emplace_back(std::make_unique<QAction>());
      separator->setSeparator(true);
      menu_->addAction(separator.get());
    }
    for (MenuItem* item : *group) menu_->addAction(item->_Action());
  }
}

void MenuItem::updateAction() {
  if (menu_) {
    menu_->setObjectName(name_);
    menu_->setTitle(text_);
    menu_->menuAction()->setObjectName(name_);
    menu_->menuAction()->setVisible(visible_);
    menu_->menuAction()->setEnabled(enabled_);
  }
  if (!action_) return;
  action_->setObjectName(name_);
  // A separator presents no text: styles draw a separator's text beside its line.
  action_->setText(IsSeparator() ? QString() : text_);
  action_->setSeparator(IsSeparator());
  // The shortcut text is parsed in Qt's portable form after Mac-style names are translated.
  action_->setShortcut(QKeySequence(_PortableShortcut(shortcut_), QKeySequence::PortableText));
  action_->setVisible(visible_);
  // A standard edit item with auto-enable takes its enabled state from edit tracking, and enabled_
  // is not applied.
  if (_IsStandardEditItem(name_) && autoEnable_) detail::UpdateEditItem(*this, *action_);
  else action_->setEnabled(enabled_);
}

QAction* _FindMenuAction(QWidget* w, const QString& name) {
  if (!w) return nullptr;
  auto* main = qobject_cast<QMainWindow*>(w);
  // A QMainWindow's bar is its menu widget; any other widget uses the first QMenuBar found among
  // its descendants.
  QMenuBar* bar = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : w->findChild<QMenuBar*>();
  if (!bar) return nullptr;
  // A std::function so that the lambda can recurse into submenus; the first action with that
  // object name, depth-first, wins.
  std::function<QAction*(const QList<QAction*>&)> search = [&](const QList<QAction*>& actions) -> QAction* {
    for (QAction* a : actions) {
      if (a->objectName() == name) return a;
      if (QMenu* m = a->menu<QMenu*>())
        if (QAction* found = search(m->actions())) return found;
    }
    return nullptr;
  };
  return search(bar->actions());
}

}  // namespace fw
