/*
 * Drives the Borvik containers with Counted elements, whose static counters show which elements
 * were deleted, kept or copied. Bags, sets, ordered lists and keyed containers come first, then
 * the rings, whose indexes follow the head instead of the slots. Plain containers only borrow
 * their elements, so the tests keep those on the stack or in smart pointers and mostly empty the
 * container before it ends. The O_ variants take over elements made with new and delete them. The
 * fixture resets the counters before a test and expects no live element after it, so every test
 * body must free what it created.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ordermodel/Borvik/Borvik.h"
#include "tests/ordermodel/Counted.h"

using namespace Borvik;

namespace {

// Every test ends with no element alive: nothing leaked, and ASan reports a double delete.
class BorvikTest : public ::testing::Test {
protected:
    // The counters are static and outlive a test, so without this reset a leak in one test would
    // also fail the ones after it.
    void SetUp() override
    {
        Counted::live = 0;
        Counted::copies = 0;
    }
    // TearDown runs after the test body has returned, so the destructors of its locals are already
    // counted. A positive count means a leak, a negative one a second delete.
    void TearDown() override { EXPECT_EQ(Counted::live, 0) << "elements leaked or deleted twice"; }
};

// The values of a container's elements in index order.
std::vector<int> Values(const Container& c)
{
    std::vector<int> out;
    // GetAt takes logical indexes, so this also reads a ring from its head. An element that is not
    // a Counted shows up as -1.
    for (Index i = 0; i < c.GetCount(); ++i)
        out.push_back(ValueOf(c.GetAt(i)));
    return out;
}

// Orders Counted elements by value.
class ByValue : public KeyedContainer {
public:
    int Compare(const Object* a, const Object* b) const override
    {
        // Comparing avoids the overflow that x - y could run into for values far apart.
        const int x = ValueOf(a), y = ValueOf(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
};

// A factory is stored, not a container, so each use starts with a fresh object. The caller owns
// the raw pointer that make returns.
struct Kind {
    const char* name;
    std::function<Container*()> make;
};

// The rings are left out because they keep one slot free and so grow one element earlier than
// these kinds.
const Kind kNonRingKinds[] = {
    {"Bag", [] { return new Bag(4); }},
    {"SetContainer", [] { return new SetContainer(4); }},
    {"OrderPreservingContainer", [] { return new OrderPreservingContainer(4); }},
    {"KeyedContainer", [] { return new KeyedContainer(4); }},
};

TEST_F(BorvikTest, GrowsByHalfItsCapacityAtLeastFourSlots)
{
    for (const Kind& kind : kNonRingKinds) {
        std::unique_ptr<Container> c(kind.make());
        std::vector<Counted> items(90);
        // Only changes of capacity are recorded, beginning with the four slots the factories ask
        // for.
        std::vector<int> capacities{c->GetCapacity()};
        for (auto& item : items) {
            ASSERT_EQ(c->InsertAt(&item), 1) << kind.name;
            if (c->GetCapacity() != capacities.back())
                capacities.push_back(c->GetCapacity());
        }
        // A step adds half the capacity, rounded down, but at least four: 4 and 8 each gain 4, 12
        // gains 6, 18 gains 9 and 27 gains 13. The 90 items fill the last capacity exactly.
        EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 18, 27, 40, 60, 90})) << kind.name;
        // items is declared after c and would be destroyed first, so the container is emptied
        // before its pointers can dangle.
        c->RemoveAll(0);
        items.clear();
    }
}

TEST_F(BorvikTest, RefusesEveryInsertionAtTheMaximumCapacity)
{
    Counted item;
    Bag bag(4);
    // A Bag accepts the same pointer repeatedly, so one element is enough to fill it.
    for (int i = 0; i < Container::kMaxCapacity; ++i)
        ASSERT_EQ(bag.InsertAt(&item), 1) << i;
    // Growing by half would go from 11623 to 17434, so the last step is cut to the maximum. The
    // literal also pins the constant, which the loop alone would not.
    EXPECT_EQ(bag.GetCapacity(), 16350);
    EXPECT_EQ(bag.InsertAt(&item), 0);
    EXPECT_EQ(bag.Add(&item), 0);
    EXPECT_EQ(bag.GetCount(), 16350);
    EXPECT_EQ(bag.Reserve(16351), 0);
    bag.RemoveAll(0);
}

TEST_F(BorvikTest, ShrinksASparseArrayAfterARemoval)
{
    // The count is taken before the removal. In the last case 3 is below 19 / 4 = 4, so only the
    // floor of 20 slots keeps the array from shrinking.
    struct Case {
        Index capacity, count, expected;
    } cases[] = {
        {40, 10, 10},  // 9 < 40 / 4: count + 1 slots
        {40, 11, 40},  // 10 is not below 10
        {19, 4, 19},   // below 20 slots the array never shrinks
    };
    for (const auto& c : cases) {
        for (const Kind& kind : kNonRingKinds) {
            std::unique_ptr<Container> container(kind.make());
            std::vector<Counted> items(c.count);
            // Reserve sets exactly the capacity asked for, which growth by insertion could not
            // reach for values such as 19.
            ASSERT_EQ(container->Reserve(c.capacity), 1);
            for (auto& item : items)
                container->Add(&item);
            EXPECT_NE(container->RemoveAt(0), nullptr);
            EXPECT_EQ(container->GetCapacity(), c.expected) << kind.name << " " << c.capacity << "/" << c.count;
            container->RemoveAll(0);
        }
    }
}

TEST_F(BorvikTest, OrderPreservingPositionsAreCheckedBeforeAnythingChanges)
{
    Counted a(1), b(2), c(3), d(4);
    OrderPreservingContainer list;
    // Add places an element after the given index and InsertAt before it. So -1 means the front
    // for Add, and the end needs its own constant. The list goes through 1, then 2 1, then 2 3 1,
    // then 2 3 1 4.
    EXPECT_EQ(list.Add(&a, Container::kEnd), 1);  // after the last of none: index 0
    EXPECT_EQ(list.Add(&b, -1), 1);               // at the front
    EXPECT_EQ(list.InsertAt(&c, 1), 1);           // before index 1
    EXPECT_EQ(list.Add(&d, 2), 1);                // after index 2
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 1, 4}));

    // With four elements held, these are the numbers just outside each range: InsertAt runs from 0
    // to 4, Add from -1 to 3.
    struct Refused {
        bool add;
        Index position;
    } refused[] = {{false, 5}, {false, -1}, {true, 4}, {true, -2}};
    for (const auto& r : refused) {
        Counted e(9);
        EXPECT_EQ(r.add ? list.Add(&e, r.position) : list.InsertAt(&e, r.position), 0) << r.position;
    }
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(list.RemoveAt(1), &c);  // later elements move down
    EXPECT_EQ(Values(list), (std::vector<int>{2, 1, 4}));
    list.RemoveAll(0);
}

TEST_F(BorvikTest, UnorderedRemovalMovesTheLastElementIntoTheHole)
{
    Counted a(1), b(2), c(3), d(4);
    Bag bag;
    for (Counted* item : {&a, &b, &c, &d})
        bag.InsertAt(item, 0);  // the position is ignored
    EXPECT_EQ(Values(bag), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(bag.RemoveAt(0), &a);
    // Only the last element gets a new index, here 4 moving to index 0. Code that removes while
    // walking upwards must therefore look at the same index again.
    EXPECT_EQ(Values(bag), (std::vector<int>{4, 2, 3}));
    bag.RemoveAll(0);
}

TEST_F(BorvikTest, SetContainerRefusesAPointerItHolds)
{
    Counted a(1), b(1);
    SetContainer set;
    EXPECT_EQ(set.InsertAt(&a), 1);
    EXPECT_EQ(set.Add(&a), 0);
    EXPECT_EQ(set.Add(&b), 1);  // an equal value, but another pointer
    EXPECT_EQ(set.GetCount(), 2);
    set.RemoveAll(0);
}

TEST_F(BorvikTest, KeyedInsertionPlacesEqualElementsBeforeOrAfterTheRun)
{
    ByValue keyed;
    std::vector<std::unique_ptr<Counted>> items;
    // The threes are items 3, 4 and 6. They share a value but not an address, so IndexOf can tell
    // their order of arrival.
    for (int v : {5, 1, 9, 3, 3, 7, 3, 0, 9})
        items.push_back(std::make_unique<Counted>(v));
    for (auto& item : items)
        keyed.Add(item.get());
    EXPECT_EQ(Values(keyed), (std::vector<int>{0, 1, 3, 3, 3, 5, 7, 9, 9}));

    // Sorted, the threes stand at indexes 2, 3 and 4, so this is 2.
    const Index firstThree = keyed.IndexOf(items[3].get());
    Counted before(3), after(3);
    keyed.InsertAt(&before);
    keyed.Add(&after);
    EXPECT_EQ(keyed.IndexOf(&before), firstThree);
    // The run now covers indexes 2 to 6: the new element in front, the three old ones, then this
    // one at 2 + 4.
    EXPECT_EQ(keyed.IndexOf(&after), firstThree + 4);
    // Add keeps the order in which equal elements arrived.
    EXPECT_EQ(keyed.IndexOf(items[3].get()), firstThree + 1);
    EXPECT_EQ(keyed.IndexOf(items[6].get()), firstThree + 3);
    keyed.RemoveAll(0);
}

TEST_F(BorvikTest, KeyedInsertionAtTheEdgesOfTheArray)
{
    // The cases cover an empty array, a single element, and odd and even counts, with values
    // below, between, above and equal to those held. For 1 3 5, InsertAt puts another 5 at index 2
    // before its equal, and Add puts another 1 at index 1 after its equal.
    struct Case {
        std::vector<int> held;
        int value;
        bool add;
        Index expected;
    } cases[] = {
        {{}, 4, false, 0},       {{}, 4, true, 0},         {{5}, 4, true, 0},       {{5}, 6, false, 1},
        {{5}, 5, false, 0},      {{5}, 5, true, 1},        {{1, 3, 5}, 0, true, 0}, {{1, 3, 5}, 6, false, 3},
        {{1, 3, 5}, 4, true, 2}, {{1, 3, 5}, 5, false, 2}, {{1, 3, 5}, 1, true, 1}, {{1, 2, 3, 4, 5, 6}, 3, false, 2},
    };
    for (const auto& c : cases) {
        ByValue keyed;
        std::vector<std::unique_ptr<Counted>> items;
        for (int v : c.held) {
            items.push_back(std::make_unique<Counted>(v));
            keyed.Add(items.back().get());
        }
        Counted e(c.value);
        ASSERT_EQ(c.add ? keyed.Add(&e) : keyed.InsertAt(&e), 1);
        EXPECT_EQ(keyed.IndexOf(&e), c.expected) << c.value << (c.add ? " Add" : " InsertAt");
        keyed.RemoveAll(0);
    }
}

TEST_F(BorvikTest, OwningContainersDeleteWhatTheyRemove)
{
    O_OrderPreservingContainer owning;
    OrderPreservingContainer plain;
    Counted* kept = new Counted(1);
    owning.Add(new Counted(1));
    plain.Add(kept);
    // The element is already deleted, so there is nothing to return. From an owning container,
    // null therefore does not mean that the removal was refused.
    EXPECT_EQ(owning.RemoveAt(0), nullptr);
    EXPECT_EQ(Counted::live, 1);
    // A plain container gives the pointer back and the element stays alive, which is why the test
    // deletes it itself.
    EXPECT_EQ(plain.RemoveAt(0), kept);
    EXPECT_EQ(Counted::live, 1);
    delete kept;
}

TEST_F(BorvikTest, OwningContainersStoreCopiesOnlyWhenAsked)
{
    Counted original(7);
    O_Bag bag;
    // The third argument asks for a copy. It is needed here because original lives on the stack
    // and the bag deletes what it holds.
    EXPECT_EQ(bag.InsertAt(&original, Container::kEnd, 1), 1);
    EXPECT_EQ(Counted::copies, 1);
    EXPECT_NE(bag.GetAt(0), &original);
    EXPECT_EQ(ValueOf(bag.GetAt(0)), 7);

    // An element that cannot copy itself is refused and stays the caller's.
    Object plain;
    EXPECT_EQ(bag.InsertAt(&plain, Container::kEnd, 1), 0);
    EXPECT_EQ(bag.SetAt(0, &plain, 1, 1), 0);
    EXPECT_EQ(bag.GetCount(), 1);

    // A container that does not own its elements ignores copy.
    Bag plainBag;
    EXPECT_EQ(plainBag.InsertAt(&original, Container::kEnd, 1), 1);
    EXPECT_EQ(plainBag.GetAt(0), &original);
    plainBag.RemoveAll(0);
}

TEST_F(BorvikTest, SetAtReplacesAndDeletesTheOldElementWhenAsked)
{
    O_Bag bag;
    bag.Add(new Counted(1));
    Counted* second = new Counted(2);
    // The third argument asks for a copy, the fourth for deleting the element being replaced.
    EXPECT_EQ(bag.SetAt(0, second, 0, 1), 1);  // the first is deleted, the second taken over
    EXPECT_EQ(Counted::live, 1);
    // Old and new are the same pointer, and deleting it would leave the slot pointing at freed
    // memory.
    EXPECT_EQ(bag.SetAt(0, second, 0, 1), 1);  // the element already there is not deleted
    EXPECT_EQ(Counted::live, 1);
    // The source of the copy is also the element to delete, so the copy must be made before the
    // deletion.
    EXPECT_EQ(bag.SetAt(0, bag.GetAt(0), 1, 1), 1);  // a copy of itself replaces it
    EXPECT_EQ(Counted::live, 1);
    EXPECT_EQ(ValueOf(bag.GetAt(0)), 2);
    // Index 1 equals the count: SetAt replaces and never appends. The refusal also matters for
    // ownership, since second already belongs to slot 0.
    EXPECT_EQ(bag.SetAt(1, second, 0, 1), 0);

    Counted a(1), b(2);
    ByValue keyed;
    keyed.Add(&a);
    keyed.Add(&b);
    // b now stands at both indexes. Later insertions depend on sorted order, so a caller who
    // replaces elements has to keep that order itself.
    EXPECT_EQ(keyed.SetAt(0, &b), 1);  // a keyed container does not re-sort
    EXPECT_EQ(keyed.GetAt(0), &b);
    keyed.RemoveAll(0);
}

TEST_F(BorvikTest, IndexOperationsRefuseOutOfRangePositions)
{
    Counted a(1), b(2), absent(3);
    OrderPreservingContainer list;
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(list.IndexOf(&absent), -1);
    EXPECT_EQ(list.IndexOf(&b), 1);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.RemoveAt(2), nullptr);
    EXPECT_EQ(list.RemoveAt(-1), nullptr);
    EXPECT_EQ(list.SetAt(-1, &absent), 0);
    // Swapping an element with itself counts as success, but both indexes must still lie within
    // the count.
    EXPECT_EQ(list.Swap(0, 0), 1);
    EXPECT_EQ(list.Swap(0, 2), 0);
    EXPECT_EQ(list.Swap(-1, 1), 0);
    EXPECT_EQ(list.Swap(0, 1), 1);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 1}));
    EXPECT_EQ(list.Reserve(0), 0);
    EXPECT_EQ(list.Reserve(-3), 0);
    // Success does not promise the capacity asked for: with two elements held, a request for one
    // slot leaves two.
    EXPECT_EQ(list.Reserve(1), 1);  // never below the count
    EXPECT_EQ(list.GetCapacity(), 2);
    list.RemoveAll(0);
}

TEST_F(BorvikTest, RemoveAllForgetsAndDeleteAllDeletes)
{
    OrderPreservingContainer list;
    std::vector<Counted*> items;
    for (int i = 0; i < 10; ++i) {
        items.push_back(new Counted(i));
        list.Add(items.back());
    }
    const Index capacity = list.GetCapacity();
    // With shrink at 0 only the count drops. The slots stay for reuse and the ten elements stay
    // alive.
    list.RemoveAll(0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), capacity);
    EXPECT_EQ(Counted::live, 10);

    for (Counted* item : items)
        list.Add(item);
    // The pointers left in items are dangling from here on and must not be used.
    EXPECT_EQ(list.DeleteAll(1), 1);  // deletes also what a plain container holds
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 1);

    O_Bag owning;
    for (int i = 0; i < 10; ++i)
        owning.Add(new Counted(i));
    owning.RemoveAll(0);  // an owning container deletes and shrinks whatever shrink says
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(owning.GetCapacity(), 1);
}

TEST_F(BorvikTest, ClonesKeepTheClassTheOrderAndTheOwnership)
{
    std::vector<std::unique_ptr<Counted>> items;
    Bag bag;
    OrderPreservingContainer list;
    for (int i = 0; i < 10; ++i) {
        items.push_back(std::make_unique<Counted>(i));
        bag.Add(items.back().get());
        // Position -1 puts each element at the front, so the list holds 9 down to 0. A copy that
        // reversed the order would be noticed.
        list.Add(items.back().get(), -1);
    }
    std::unique_ptr<Object> bagClone(bag.Clone());
    auto* clonedBag = dynamic_cast<Bag*>(bagClone.get());
    ASSERT_NE(clonedBag, nullptr);
    EXPECT_EQ(clonedBag->GetCapacity(), 10);
    // Clones of a plain container share the elements with the source, so both hold the same
    // pointers and the copy counter stays at 0.
    for (Index i = 0; i < 10; ++i)
        EXPECT_EQ(clonedBag->GetAt(i), bag.GetAt(i));
    std::unique_ptr<Object> listCopy(list.Copy());
    ASSERT_NE(dynamic_cast<OrderPreservingContainer*>(listCopy.get()), nullptr);
    EXPECT_EQ(Values(*static_cast<Container*>(listCopy.get())), Values(list));
    EXPECT_EQ(Counted::copies, 0);

    // The source has 20 slots and no elements, yet the clone has four: capacity follows the
    // elements, not the source. The source is destroyed at the end of this statement, so the clone
    // must not depend on it.
    std::unique_ptr<Object> smallClone(std::unique_ptr<Bag>(new Bag(20))->Clone());
    EXPECT_EQ(static_cast<Container*>(smallClone.get())->GetCapacity(), 4);

    // Keyed containers answer null here, so a caller must check the result before using it.
    EXPECT_EQ(ByValue().Clone(), nullptr);
    EXPECT_EQ(O_KeyedContainer().Clone(), nullptr);
    EXPECT_EQ(KeyedContainer().Copy(), nullptr);

    O_OrderPreservingContainer owning;
    for (int i = 0; i < 6; ++i)
        owning.Add(new Counted(i));
    std::unique_ptr<Object> owningClone(owning.Clone());
    auto* cloned = dynamic_cast<O_OrderPreservingContainer*>(owningClone.get());
    ASSERT_NE(cloned, nullptr);
    // An owning clone needs its own elements, one copy for each of the six; shared pointers would
    // be deleted by both containers.
    EXPECT_EQ(Counted::copies, 6);
    EXPECT_EQ(Values(*cloned), Values(owning));
    EXPECT_NE(cloned->GetAt(0), owning.GetAt(0));
    bag.RemoveAll(0);
    list.RemoveAll(0);
    static_cast<Container*>(listCopy.get())->RemoveAll(0);
    clonedBag->RemoveAll(0);
}

TEST_F(BorvikTest, AContainerWithoutSlotsGrowsOnItsFirstInsertion)
{
    Counted a(1);
    for (const auto& make : std::vector<std::function<Container*()>>{
             [] { return new Bag(0); }, [] { return new OrderPreservingContainer(0); }, [] { return new FIFO(0); },
             [] { return new LIFO(0); }}) {
        std::unique_ptr<Container> c(make());
        EXPECT_EQ(c->GetCapacity(), 0);
        EXPECT_EQ(c->GetAt(0), nullptr);
        // Half of zero adds nothing, so it is the minimum step of four that gives the container
        // its first slots.
        EXPECT_EQ(c->InsertAt(&a), 1);
        EXPECT_EQ(c->GetCapacity(), 4);
        EXPECT_EQ(c->GetAt(0), &a);
        c->RemoveAll(0);
    }
}

// Rings.

std::vector<int> Drain(FIFOLIFO& ring)
{
    std::vector<int> out;
    // Get takes the element out, so the loop ends with the ring empty and a null result.
    while (Object* element = ring.Get()) {
        out.push_back(ValueOf(element));
        // Get gives up ownership even in an owning ring, so the element has to be deleted here.
        if (ring.IsOwning())
            delete element;
    }
    return out;
}

TEST_F(BorvikTest, FifoAnswersInPutOrderAndLifoInReverse)
{
    std::vector<std::unique_ptr<Counted>> items;
    for (int i = 1; i <= 5; ++i)
        items.push_back(std::make_unique<Counted>(i));
    FIFO fifo;
    LIFO lifo;
    for (int i = 0; i < 3; ++i) {
        fifo.Put(items[i].get());
        lifo.Put(items[i].get());
    }
    EXPECT_EQ(fifo.GetCapacity(), 4);  // one slot stays free
    EXPECT_EQ(Values(fifo), (std::vector<int>{1, 2, 3}));
    // Index 0 is the element Get would return next, which in a LIFO is the newest.
    EXPECT_EQ(Values(lifo), (std::vector<int>{3, 2, 1}));
    // Three elements already fill a ring of four slots, so this put makes it grow by the minimum
    // step to eight.
    fifo.Put(items[3].get());
    lifo.Add(items[3].get());
    EXPECT_EQ(fifo.GetCapacity(), 8);
    EXPECT_EQ(lifo.GetCapacity(), 8);
    // In a ring Put, Add and InsertAt all do the same, as the drained order below shows.
    fifo.InsertAt(items[4].get());
    lifo.InsertAt(items[4].get());
    EXPECT_EQ(Drain(fifo), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Drain(lifo), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(fifo.Get(), nullptr);
}

TEST_F(BorvikTest, RingIndexesFollowTheHeadAcrossTheWrap)
{
    std::vector<std::unique_ptr<Counted>> items;
    for (int i = 0; i < 8; ++i)
        items.push_back(std::make_unique<Counted>(i));
    FIFO ring;  // capacity 4: after two puts and two gets the head sits at slot 2
    ring.Put(items[0].get());
    ring.Put(items[1].get());
    ring.Get();
    ring.Get();
    for (int i = 2; i < 5; ++i)
        ring.Put(items[i].get());  // slots 2, 3, 0
    EXPECT_EQ(ring.GetCapacity(), 4);
    EXPECT_EQ(Values(ring), (std::vector<int>{2, 3, 4}));
    // The element sits in slot 0, but its index counts from the head at slot 2, which makes it 2.
    EXPECT_EQ(ring.IndexOf(items[4].get()), 2);
    EXPECT_EQ(ring.Swap(0, 2), 1);
    EXPECT_EQ(Values(ring), (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(ring.SetAt(1, items[7].get()), 1);
    // SetAt turned 4 3 2 into 4 7 2, so removing index 0 leaves 7 2.
    EXPECT_EQ(ring.RemoveAt(0), items[4].get());
    EXPECT_EQ(Values(ring), (std::vector<int>{7, 2}));
    ring.Put(items[5].get());
    ring.Put(items[6].get());  // full: grows and re-lays from slot 0
    EXPECT_EQ(ring.GetCapacity(), 8);
    EXPECT_EQ(Values(ring), (std::vector<int>{7, 2, 5, 6}));
    // The limit is the count of four, not the eight slots.
    EXPECT_EQ(ring.GetAt(4), nullptr);

    std::unique_ptr<Object> clone(ring.Clone());
    auto* cloned = dynamic_cast<FIFO*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetCapacity(), 8);  // 4 elements do not fit a fresh ring of 4
    EXPECT_EQ(Values(*cloned), (std::vector<int>{7, 2, 5, 6}));
    // A put after cloning shows that the clone's end position was set as well as its elements.
    cloned->Put(items[0].get());
    EXPECT_EQ(Drain(*cloned), (std::vector<int>{7, 2, 5, 6, 0}));
    ring.RemoveAll(0);
}

TEST_F(BorvikTest, LimitedRingsOverwriteInsteadOfGrowing)
{
    O_LimitedFIFO fifo(4);
    O_LimitedLIFO lifo(4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(fifo.Put(new Counted(i)), 1);
        EXPECT_EQ(lifo.Put(new Counted(i)), 1);
    }
    EXPECT_EQ(fifo.GetCapacity(), 4);
    // Four slots hold three elements, so the fourth put replaces one in each ring: eight were
    // created and two deleted.
    EXPECT_EQ(Counted::live, 6);                           // each ring deleted one element
    EXPECT_EQ(Values(fifo), (std::vector<int>{1, 2, 4}));  // the one put last was replaced
    EXPECT_EQ(Values(lifo), (std::vector<int>{4, 3, 2}));  // the oldest was replaced
    EXPECT_EQ(fifo.Reserve(10), 0);
    EXPECT_EQ(fifo.GetCapacity(), 4);

    std::unique_ptr<Object> clone(lifo.Clone());
    auto* cloned = dynamic_cast<O_LimitedLIFO*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetCapacity(), 4);
    EXPECT_EQ(Values(*cloned), (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(Counted::copies, 3);

    Object* taken = fifo.Get();  // Get hands the element over, also from an owning ring
    EXPECT_EQ(ValueOf(taken), 1);
    // Six elements plus the clone's three copies make nine, and Get has not deleted the one it
    // returned.
    EXPECT_EQ(Counted::live, 9);
    delete taken;
    fifo.DeleteAll(1);
    EXPECT_EQ(fifo.GetCapacity(), 4);  // a limited ring keeps its capacity
}

TEST_F(BorvikTest, LimitedRingsTooSmallForOneElementRefuse)
{
    // No slots leave no room at all, and a single slot is the one that has to stay free.
    for (Index capacity : {0, 1}) {
        O_LimitedFIFO fifo(capacity);
        O_LimitedLIFO lifo(capacity);
        Counted* element = new Counted(1);
        // The same pointer is offered to two owning rings. That works only because both refuse it;
        // had either taken it, the delete below would be the second.
        EXPECT_EQ(fifo.Put(element), 0) << capacity;
        EXPECT_EQ(lifo.InsertAt(element), 0) << capacity;
        EXPECT_EQ(fifo.Put(element, 1), 0) << capacity;
        EXPECT_EQ(fifo.GetCount(), 0);
        // The refusal comes before any copy is made, so no stray copy is left to leak.
        EXPECT_EQ(Counted::copies, 0);
        delete element;  // a refused element stays the caller's
        std::unique_ptr<Object> clone(fifo.Clone());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(static_cast<Container*>(clone.get())->GetCapacity(), capacity);
    }
}

TEST_F(BorvikTest, RingsEmptyThemselvesAndShrinkUnlessLimited)
{
    O_FIFO owning;
    for (int i = 0; i < 10; ++i)
        owning.Put(new Counted(i));
    delete owning.Get();
    EXPECT_EQ(owning.RemoveAt(3), nullptr);
    // Ten elements less the one from Get and the one RemoveAt deleted leave eight.
    EXPECT_EQ(Counted::live, 8);
    owning.RemoveAll(0);
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(owning.GetCapacity(), 1);
    EXPECT_EQ(owning.Put(new Counted(1)), 1);  // a ring of one slot grows to hold one element
    // Half of one rounds down to zero, so the minimum step applies: 1 + 4 = 5.
    EXPECT_EQ(owning.GetCapacity(), 5);

    Counted a(1), b(2);
    LIFO plain;
    plain.Put(&a);
    plain.Put(&b);
    plain.RemoveAll(1);
    EXPECT_EQ(plain.GetCount(), 0);
    EXPECT_EQ(plain.GetCapacity(), 1);
    EXPECT_EQ(plain.Reserve(6), 1);
    EXPECT_EQ(plain.GetCapacity(), 6);
    plain.Put(&a);
    // One element is held and a ring needs a free slot besides, so a request for one slot gives
    // two.
    EXPECT_EQ(plain.Reserve(1), 1);  // at least count + 1
    EXPECT_EQ(plain.GetCapacity(), 2);
    plain.RemoveAll(0);
    // The common base of the rings stores nothing and has no clone; FIFO and LIFO supply both.
    EXPECT_EQ(FIFOLIFO(4).Put(&a), 0);
    EXPECT_EQ(FIFOLIFO(4).Clone(), nullptr);
}

}  // namespace
