/*
 * Starts a Java VM inside the test program and checks the JNI bridge in both directions. Outgoing
 * calls go through the Nb functions to the host helper class and are read back as text from the
 * recording platform class. Incoming answers are made by calling the helper's static methods; they
 * change the game only once deliverHostAnswers runs. The VM, its environment pointer and the two
 * classes are set up once, before the first test, and shared by the tests, while the data folder
 * and the game are new for each.
 */
#include "host/android/AndroidHostServices.h"
#include "host/android/HostHelperClass.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A JNIEnv is valid only on its own thread, here the one that creates the VM, so these helpers
// must be called from the test thread.
JavaVM* vm = nullptr;
JNIEnv* env = nullptr;
jclass helper = nullptr;
jclass platform = nullptr;

// Returns null when the class is not found, with the Java exception still pending.
jclass globalClass(const char* name)
{
    // FindClass gives a local reference; the global one stays valid for later calls and keeps the
    // class loaded, which the method and field IDs depend on.
    const jclass found = env->FindClass(name);
    return found != nullptr ? static_cast<jclass>(env->NewGlobalRef(found)) : nullptr;
}

// One VM for the whole program (a process can start only one), with the shipped host helper class
// and the test's device for it on its class path. The test's device loads the game library as the
// activity does.
class JavaVmEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // The options keep a pointer into this string, so it has to live until the VM has been
        // created.
        std::string classPath = std::string("-Djava.class.path=") + HOST_HELPER_CLASSES;
        // With -Xcheck:jni the VM also checks how the bridge uses JNI.
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xmx64m"), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        // Zeroing leaves ignoreUnrecognized false, so an option the VM does not know makes the
        // creation fail.
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = sizeof options / sizeof options[0];
        arguments.options = options;
        // A fatal failure in a global environment's set-up keeps googletest from running the
        // tests, so they need not check these pointers.
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
        helper = globalClass(android::HOST_HELPER_CLASS);
        platform = globalClass("com/skyplink/host/RecordingPlatform");
        ASSERT_NE(helper, nullptr);
        ASSERT_NE(platform, nullptr);
        const jstring library = env->NewStringUTF(SKYPLINK_ANDROID_LIBRARY);
        // The call itself does not report a Java exception; the check below does.
        env->CallStaticVoidMethod(platform, env->GetStaticMethodID(platform, "start", "(Ljava/lang/String;)V"), library);
        env->DeleteLocalRef(library);
        ASSERT_FALSE(env->ExceptionCheck());
    }
};

class JniBridgeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's name over the six X's, so this has to be a writable array.
        char pattern[] = "/tmp/skyplink-jni-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // File names are appended directly, as in the settings path below, so the slash is needed.
        data = std::string(pattern) + "/";
        engine::FileUtils::getInstance().setWritablePath(data);
        engine::FileUtils::getInstance().setAssetRoot(data);
        engine::SettingsStore::getInstance().setFilePath(data + "settings.plist");
        // The next getInstance() makes a new game, which is then built after the paths point to
        // this test's folder.
        delete KvoGame::getInstance();
        engine::MessageBox::clearShown();
        env->CallStaticVoidMethod(platform, env->GetStaticMethodID(platform, "reset", "()V"));
    }

    void TearDown() override
    {
        // Checked before the clean-up, since most JNI functions must not be called while an
        // exception is pending.
        ASSERT_FALSE(env->ExceptionCheck());
        // Answers a test left waiting go with it.
        android::deliverHostAnswers();
        delete KvoGame::getInstance();
        // Writes still under way have to finish before their folder is removed.
        engine::FileUtils::waitForWrites();
        std::filesystem::remove_all(data);
    }

    // The recorded calls, one to a line, in modified UTF-8.
    static std::string takeCalls()
    {
        const jmethodID take = env->GetStaticMethodID(platform, "takeCalls", "()Ljava/lang/String;");
        const auto text = static_cast<jstring>(env->CallStaticObjectMethod(platform, take));
        if (env->ExceptionCheck()) {
            // This prints the exception and also clears it, so the check in TearDown passes; the
            // empty text then fails the caller's comparison.
            env->ExceptionDescribe();
            return "";
        }
        const char* chars = env->GetStringUTFChars(text, nullptr);
        // Copied here because the characters are invalid once released.
        const std::string calls = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        return calls;
    }

    static void setFlag(const char* field, bool value)
    {
        // Z is JNI's code for a boolean, so the field must be a static boolean of the platform
        // class.
        env->SetStaticBooleanField(platform, env->GetStaticFieldID(platform, field, "Z"), value ? JNI_TRUE : JNI_FALSE);
    }
    static bool flag(const char* field)
    {
        return env->GetStaticBooleanField(platform, env->GetStaticFieldID(platform, field, "Z")) == JNI_TRUE;
    }

    // A service of the host answering, from the Java side as on the phone: the answer waits for
    // the game's thread.
    static void answer(const char* method, const char* signature, jstring first, jstring second = nullptr, jint amount = 0)
    {
        const jmethodID id = env->GetStaticMethodID(helper, method, signature);
        ASSERT_NE(id, nullptr);
        if (second != nullptr) {
            env->CallStaticVoidMethod(helper, id, first, second);
        } else if (std::string(signature).find('I') != std::string::npos) {
            env->CallStaticVoidMethod(helper, id, first, amount);
        } else {
            env->CallStaticVoidMethod(helper, id, first);
        }
        ASSERT_FALSE(env->ExceptionCheck()) << method;
    }

    // Takes UTF-16 units, not characters, so U+1F600 counts as two. NewString lets a lone
    // surrogate through, which a test below needs.
    static jstring javaText(const std::u16string& text)
    {
        return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    }

    std::string data;
};

} // namespace

TEST_F(JniBridgeTest, EveryMethodTheLibraryCallsIsInTheShippedClass)
{
    for (const android::HostMethod& method : android::HOST_METHODS) {
        EXPECT_NE(env->GetStaticMethodID(helper, method.name, method.signature), nullptr)
            << method.name << method.signature;
        // A failed lookup leaves NoSuchMethodError pending, which would spoil the next lookup.
        env->ExceptionClear();
    }
}

TEST_F(JniBridgeTest, EveryOutgoingCallReachesTheHostHelperWithItsArguments)
{
    // The whole record is compared at the end, so the order of these calls matters. Some leave
    // more than one line: the logout also tracks an event.
    NbUpdateScore(1520);
    NbFBShareScore(-3);
    NbFBShare();
    NbTweet();
    NbFBConnect();
    NbFBLogout();
    NbFBRefreshFriendsScore();
    NbFBinvite();
    NbWatchVideoAd();
    // False because the logout above came after the connect.
    EXPECT_FALSE(NbIsFBConnected());
    EXPECT_TRUE(NbIsVideoAdReady());
    EXPECT_TRUE(NbIsPushNotificationsEnabled());
    NbSetPushNotificationsEnabled(false);
    EXPECT_FALSE(NbIsPushNotificationsEnabled());
    NbKeepScreenOn(true);
    EXPECT_TRUE(flag("screenOn"));
    NbKeepScreenOn(false);
    EXPECT_FALSE(flag("screenOn"));
    NbTrackEvent("Score 100 Reached");
    // The emoji's bytes F0 9F 98 80 come back as ED A0 BD for the surrogate D83D and ED B8 80 for
    // DE00.
    NbTrackEvent("Zo\xC3\xAB \xF0\x9F\x98\x80");
    // The host has no invite dialog, so inviting shares. The recorded calls come back in the VM's
    // modified UTF-8, which writes U+1F600 as two surrogates.
    EXPECT_EQ(takeCalls(),
              "updateScore 1520\nshareScoreFB -3\nshareFB\ntweet\nconnectFB\nlogoutFB\ntrackEvent Log-out Facebook\n"
              "refreshFBFriendsScore\ngetOS\nshareFB\ntrackEvent Invite friends\nwatchVideoAd\nisFBConnected\n"
              "isVideoAdReady\nIsPushNotificationsEnabled\nSetPushNotificationsEnabled false\n"
              "IsPushNotificationsEnabled\nkeepScreenOn true\nkeepScreenOn false\ntrackEvent Score 100 Reached\n"
              "trackEvent Zo\xC3\xAB \xED\xA0\xBD\xED\xB8\x80");
}

// The simulated services answer as the desktop's do, on the game's thread before its next frame.
TEST_F(JniBridgeTest, TheHostsAnswersWaitForTheGamesThread)
{
    KvoGame* const game = KvoGame::getInstance();
    const int orbs = game->getOrbs();
    NbFBShare();
    NbWatchVideoAd();
    NbFBConnect();
    // All three requests are made by now, but no answer has been delivered.
    EXPECT_EQ(game->getOrbs(), orbs);
    android::deliverHostAnswers();
    EXPECT_EQ(game->getOrbs(), orbs + 50 + 20);
    EXPECT_EQ(game->getUserName(), "Player");
    EXPECT_TRUE(NbIsFBConnected());
    // The player alone on the list, which reads as a list.
    engine::MessageBox::clearShown();
    NbFBRefreshFriendsScore();
    android::deliverHostAnswers();
    EXPECT_TRUE(engine::MessageBox::getShown().empty());
}

TEST_F(JniBridgeTest, AHostThatThrowsAnswersNoAndTheGameGoesOn)
{
    // Connected first, so that the false below can come only from the failure.
    NbFBConnect();
    setFlag("failing", true);
    EXPECT_EQ(NbGetOS(), 0);
    EXPECT_FALSE(NbIsFBConnected());
    // This call has no result to fall back on; what counts is that the bridge leaves no exception
    // pending.
    NbTweet();
    EXPECT_FALSE(env->ExceptionCheck());
    setFlag("failing", false);
    // The connection made at the start still stands once the host works again.
    EXPECT_TRUE(NbIsFBConnected());
}

TEST_F(JniBridgeTest, NativeCallbacksReachTheirHandlers)
{
    answer("giveCoins", "(Ljava/lang/String;I)V", javaText(u"freePush"), nullptr, 7);
    answer("giveCoins", "(Ljava/lang/String;I)V", javaText(u"watchVideoAd"), nullptr, 0);
    answer("giveCoins", "(Ljava/lang/String;I)V", nullptr, nullptr, 5);
    android::deliverHostAnswers();
    // The freePush answer pays its 7 and the watched video 20 although its amount is 0; the answer
    // with a null string adds nothing of its 5.
    EXPECT_EQ(KvoGame::getInstance()->getOrbs(), 27);
    EXPECT_EQ(takeCalls(), "trackEvent Video Watched");

    // A name beyond the basic plane arrives as proper UTF-8; a lone surrogate is replaced.
    answer("userInfo", "(Ljava/lang/String;Ljava/lang/String;)V", javaText(u"10203040"),
           javaText(u"Zo\u00EB \U0001F600 \xD800!"));
    android::deliverHostAnswers();
    EXPECT_EQ(KvoGame::getInstance()->getUserFBId(), "10203040");
    // The surrogate pair is joined into the four bytes F0 9F 98 80, while the lone D800 becomes
    // U+FFFD, written EF BF BD.
    EXPECT_EQ(KvoGame::getInstance()->getUserName(), "Zo\xC3\xAB \xF0\x9F\x98\x80 \xEF\xBF\xBD!");

    engine::MessageBox::clearShown();
    // The list breaks off inside its first entry, so it cannot be parsed and one error box is
    // shown.
    answer("friendsScore", "(Ljava/lang/String;)V", javaText(u"[{\"id\":"));
    android::deliverHostAnswers();
    ASSERT_EQ(engine::MessageBox::getShown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::getShown()[0].title, "Error Code:102!");
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Registered before RUN_ALL_TESTS, which runs its SetUp ahead of the first test; googletest
    // owns and deletes it.
    testing::AddGlobalTestEnvironment(new JavaVmEnvironment);
    return RUN_ALL_TESTS();
}
