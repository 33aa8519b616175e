/*
 * Pins down how property-change notices reach their handlers, and what view models add on top. A
 * Notifier raises "Title" and Listeners write what they hear into one shared journal, so a test
 * can check who was called and in which order. Several tests change the handler list, or destroy
 * the sender, in the middle of a raise, where iteration could easily go wrong. The last tests
 * cover the numbering, model and parent of view models.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "mvvm/NotifyPropertyChangedImpl.h"
#include "mvvm/PropertyKey.h"
#include "mvvm/ViewModelBase.h"

namespace {

using Velloc::ComponentModel::NotifyPropertyChangedImpl;
using Velloc::ComponentModel::PropertyKey;
using Subscription = fe::engine::Connection;
using Handler = NotifyPropertyChangedImpl::PropertyChangedHandler;

class Notifier : public NotifyPropertyChangedImpl {
public:
    // Stores the value before raising, so a handler that reads Title() sees the new text. Nothing
    // may touch a member after the raise, because a handler is allowed to destroy this object.
    void SetTitle(std::string title) {
        _title = std::move(title);
        OnPropertyChanged("Title");
    }
    const std::string& Title() const { return _title; }

private:
    std::string _title;
};

// Writes "<tag>:<name>" into a shared journal for every notice it hears.
struct Listener {
    // Borrowed and shared between listeners, which is what makes the order of calls across them
    // visible.
    std::vector<std::string>* journal;
    std::string tag;
    const NotifyPropertyChangedImpl* lastSender = nullptr;
    void Heard(NotifyPropertyChangedImpl& sender, const PropertyKey& name) {
        lastSender = &sender;
        journal->push_back(tag + ":" + name.Name());
    }
    // The handler refers to this very object, so the listener must stay at its address while
    // subscribed. Two calls give equal handlers, which is how Remove can find one made earlier.
    Handler AsHandler() { return Handler::Of<&Listener::Heard>(*this); }
};

class PropertyChangedTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    Notifier vm;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
};

TEST_F(PropertyChangedTest, HandlersHearSenderAndNameInSubscriptionOrder) {
    // b goes first on purpose, so that the order heard cannot come from the order in which the
    // listeners are declared.
    vm.PropertyChanged().Add(b.AsHandler());
    vm.PropertyChanged().Add(a.AsHandler());
    vm.SetTitle("Quality Sneakers");
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Title", "a:Title"}));
    EXPECT_EQ(a.lastSender, &vm);
}

TEST_F(PropertyChangedTest, NamesAreComparedExactly) {
    const PropertyKey title("Title");
    // One key comes from a literal and the other from a std::string, so equality has to rest on
    // the characters and not on the pointer.
    EXPECT_EQ(title, PropertyKey(std::string("Title")));
    EXPECT_FALSE(title == PropertyKey("title"));
    EXPECT_FALSE(title == PropertyKey("Title "));
    EXPECT_TRUE(PropertyKey().Empty());
}

TEST_F(PropertyChangedTest, UnsubscribingRemovesOneEqualHandler) {
    vm.PropertyChanged().Add(a.AsHandler());
    vm.PropertyChanged().Add(a.AsHandler());
    vm.PropertyChanged().Add(b.AsHandler());
    // The same handler is in the list twice and only one entry goes; the raise then reaches a once
    // and b once.
    EXPECT_TRUE(vm.PropertyChanged().Remove(a.AsHandler()));
    vm.SetTitle("x");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Title", "b:Title"}));
    // Same callback, other receiver: not equal.
    Listener other{&journal, "a"};
    // The receiver is part of a handler's identity, so Remove reports false and both entries stay.
    EXPECT_FALSE(vm.PropertyChanged().Remove(Handler::Of<&Listener::Heard>(other)));
    EXPECT_EQ(vm.PropertyChanged().Count(), 2u);
}

TEST_F(PropertyChangedTest, DisabledNotificationStillStoresValues) {
    vm.PropertyChanged().Add(a.AsHandler());
    // The flag is set only while the callback runs; the title is stored, but its notice is dropped
    // and not sent later.
    vm.RunWithDisableINPC([&] { vm.SetTitle("quiet"); });
    EXPECT_EQ(vm.Title(), "quiet");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(vm.DisableINPC());

    vm.SetDisableINPC(true);
    vm.RunWithDisableINPC([] {});
    EXPECT_FALSE(vm.DisableINPC()) << "false afterwards even when it was true before";

    // The exception must reach the caller and the flag must still be cleared, or the object would
    // stay silent from then on.
    EXPECT_THROW(vm.RunWithDisableINPC([] { throw std::runtime_error("boom"); }), std::runtime_error);
    EXPECT_FALSE(vm.DisableINPC());
    vm.SetTitle("loud");
    EXPECT_EQ(journal, std::vector<std::string>{"a:Title"});
}

TEST_F(PropertyChangedTest, ExternalAttachOnlyWhenNobodyListens) {
    vm.ExternalAttachPropertyChanged(a.AsHandler());
    // Ignored, because a is already in the list. Once a is detached and the list is empty, the
    // same call for b succeeds.
    vm.ExternalAttachPropertyChanged(b.AsHandler());
    EXPECT_EQ(vm.PropertyChanged().Count(), 1u);
    vm.SetTitle("x");
    EXPECT_EQ(journal, std::vector<std::string>{"a:Title"});
    vm.ExternalDetachPropertyChanged(a.AsHandler());
    EXPECT_TRUE(vm.PropertyChanged().Empty());
    vm.ExternalAttachPropertyChanged(b.AsHandler());
    EXPECT_EQ(vm.PropertyChanged().Count(), 1u);
}

TEST_F(PropertyChangedTest, SubscriptionRemovesItsHandlerAndOutlivesItsEventSafely) {
    {
        Subscription s = vm.PropertyChanged().Connect(a.AsHandler());
        EXPECT_TRUE(s.Connected());
        // Moving hands over the duty to remove the handler. The emptied s reports no connection,
        // and the handler leaves the list when moved goes out of scope.
        Subscription moved = std::move(s);
        EXPECT_FALSE(s.Connected());
        EXPECT_TRUE(moved.Connected());
    }
    EXPECT_TRUE(vm.PropertyChanged().Empty());

    Subscription late;
    {
        Notifier shortLived;
        // The subscription outlives the event it belongs to, so it has to notice the end of its
        // source by itself instead of following a stale pointer.
        late = shortLived.PropertyChanged().Connect(a.AsHandler());
        EXPECT_FALSE(late.SourceExpired());
    }
    EXPECT_TRUE(late.SourceExpired());
    EXPECT_FALSE(late.Connected());
    late.Disconnect();  // must not touch the dead event
}

// A receiver that, on hearing a notice, drops another receiver's subscription or itself
// destroys the sender, as a list entry destroyed by a purchase would.
struct Dropper {
    // Both pointers are optional and null leaves that action out, so one type serves both tests.
    Subscription* victim = nullptr;
    std::unique_ptr<Notifier>* owner = nullptr;
    int heard = 0;
    void Heard(NotifyPropertyChangedImpl&, const PropertyKey&) {
        ++heard;
        if (victim) {
            victim->Disconnect();
        }
        if (owner) {
            owner->reset();
        }
    }
};

TEST_F(PropertyChangedTest, HandlerRemovedDuringARaiseIsNotCalled) {
    // Declared before the subscriptions, so they are destroyed first and no handler is left
    // pointing at a dead receiver. Its own handler is also first in the list, so it can remove a
    // before the raise gets there.
    Dropper dropper;
    Subscription first = vm.PropertyChanged().Connect(Handler::Of<&Dropper::Heard>(dropper));
    Subscription second = vm.PropertyChanged().Connect(a.AsHandler());
    dropper.victim = &second;
    vm.SetTitle("x");
    EXPECT_EQ(dropper.heard, 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(vm.PropertyChanged().Count(), 1u);
}

TEST_F(PropertyChangedTest, SenderDestroyedByAHandlerEndsTheRaise) {
    auto owned = std::make_unique<Notifier>();
    Dropper dropper;
    dropper.owner = &owned;
    owned->PropertyChanged().Add(Handler::Of<&Dropper::Heard>(dropper));
    owned->PropertyChanged().Add(a.AsHandler());
    // The first handler frees the Notifier while its raise is still running. The raise must then
    // stop without reading the list again, so a hears nothing.
    owned->SetTitle("x");
    EXPECT_EQ(owned, nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PropertyChangedTest, HandlerAddedDuringARaiseWaitsForTheNextOne) {
    struct Adder {
        NotifyPropertyChangedImpl* target;
        Listener* late;
        void Heard(NotifyPropertyChangedImpl&, const PropertyKey&) { target->PropertyChanged().Add(late->AsHandler()); }
    } adder{&vm, &a};
    vm.PropertyChanged().Add(Handler::Of<&Adder::Heard>(adder));
    vm.SetTitle("x");
    EXPECT_TRUE(journal.empty());
    // Left in place, the adder would append a second copy of a during the next raise.
    vm.PropertyChanged().Remove(Handler::Of<&Adder::Heard>(adder));
    vm.SetTitle("y");
    EXPECT_EQ(journal, std::vector<std::string>{"a:Title"});
}

struct Business {
    int id = 0;
};

class BusinessViewModel : public Velloc::MVVM::ViewModelBase<Business> {
public:
    using ViewModelBase::ViewModelBase;
};

class PlainViewModel : public Velloc::MVVM::ViewModelBase<> {};

TEST_F(PropertyChangedTest, ViewModelsNumberedInOrderOfCreationAcrossTypes) {
    // The counter is shared by the whole process, so it is reset to keep the expected numbers
    // independent of view models made earlier. Each construction takes the current value and adds
    // one, whatever the type: 0, 1, 2, with 3 left for the next.
    Velloc::MVVM::Internal::__Incrementor::Value = 0;
    PlainViewModel first;
    BusinessViewModel second(std::make_shared<Business>());
    PlainViewModel third;
    EXPECT_EQ(first.ObjectId(), 0);
    EXPECT_EQ(second.ObjectId(), 1);
    EXPECT_EQ(third.ObjectId(), 2);
    EXPECT_EQ(Velloc::MVVM::Internal::__Incrementor::Value, 3);
}

TEST_F(PropertyChangedTest, AbsentModelIsRefusedNamingModel) {
    try {
        BusinessViewModel vmWithout{std::shared_ptr<Business>()};
        // Reached only when the constructor did not throw; an exception of another type also fails
        // the test, as it is not caught here.
        FAIL() << "an absent model was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "model");
    }
}

TEST_F(PropertyChangedTest, ModelAndParentAnnounceTheirChanges) {
    BusinessViewModel bvm(std::make_shared<Business>(Business{3}));
    EXPECT_EQ(bvm.Model()->id, 3);
    bvm.PropertyChanged().Add(a.AsHandler());
    bvm.SetModel(std::make_shared<Business>(Business{4}));
    int screen = 0;
    // The parent is the address of a local variable, so the view model only refers to it and must
    // not free it. The type is remembered along with the address, and asking for another one gives
    // null instead of a reinterpreted pointer.
    bvm.SetParent(&screen);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Model", "a:Parent"}));
    EXPECT_EQ(bvm.Parent().As<int>(), &screen);
    EXPECT_EQ(bvm.Parent().As<long>(), nullptr) << "turned back only into the type it was given as";
}

}  // namespace
