<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="sweetnine_codes" tilewidth="68" tileheight="68" tilecount="84" columns="12">
 <image source="sweetnine_codes.png" width="816" height="476"/>
 <tile id="0">
  <properties>
   <property name="code" type="int" value="1"/>
   <property name="meaning" value="cell"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="code" type="int" value="2"/>
   <property name="meaning" value="birth"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="code" type="int" value="3"/>
   <property name="meaning" value="bonus"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="code" type="int" value="4"/>
   <property name="meaning" value="balloon exit"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="code" type="int" value="5"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="code" type="int" value="6"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="code" type="int" value="7"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="code" type="int" value="8"/>
   <property name="meaning" value="grid 1 hp"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="code" type="int" value="9"/>
   <property name="meaning" value="grid 3 hp"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="code" type="int" value="10"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="code" type="int" value="11"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="code" type="int" value="12"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="code" type="int" value="13"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="code" type="int" value="14"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="code" type="int" value="15"/>
   <property name="meaning" value="red"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="code" type="int" value="16"/>
   <property name="meaning" value="yellow"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="code" type="int" value="17"/>
   <property name="meaning" value="brown"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="code" type="int" value="18"/>
   <property name="meaning" value="blue"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="code" type="int" value="19"/>
   <property name="meaning" value="green"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="code" type="int" value="20"/>
   <property name="meaning" value="purple"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="code" type="int" value="21"/>
   <property name="meaning" value="balloon"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="code" type="int" value="22"/>
   <property name="meaning" value="box 1 hp"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="code" type="int" value="23"/>
   <property name="meaning" value="box 2 hp"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="code" type="int" value="24"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="code" type="int" value="25"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="code" type="int" value="26"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="code" type="int" value="27"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="code" type="int" value="28"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="code" type="int" value="29"/>
   <property name="meaning" value="ice 3"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="code" type="int" value="30"/>
   <property name="meaning" value="lock"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="code" type="int" value="31"/>
   <property name="meaning" value="row"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="code" type="int" value="32"/>
   <property name="meaning" value="column"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="code" type="int" value="33"/>
   <property name="meaning" value="bomb"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="code" type="int" value="34"/>
   <property name="meaning" value="colour bomb"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="code" type="int" value="35"/>
   <property name="meaning" value="none"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="code" type="int" value="36"/>
   <property name="meaning" value="ice 1"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="code" type="int" value="37"/>
   <property name="meaning" value="ice 2"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="code" type="int" value="38"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="code" type="int" value="39"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="code" type="int" value="40"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="code" type="int" value="41"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
   <property name="code" type="int" value="42"/>
   <property name="meaning" value="-"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
   <property name="code" type="int" value="43"/>
   <property name="meaning" value="gate 0 entry"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="code" type="int" value="44"/>
   <property name="meaning" value="gate 1 entry"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
   <property name="code" type="int" value="45"/>
   <property name="meaning" value="gate 2 entry"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="code" type="int" value="46"/>
   <property name="meaning" value="gate 3 entry"/>
  </properties>
 </tile>
 <tile id="46">
  <properties>
   <property name="code" type="int" value="47"/>
   <property name="meaning" value="gate 4 entry"/>
  </properties>
 </tile>
 <tile id="47">
  <properties>
   <property name="code" type="int" value="48"/>
   <property name="meaning" value="gate 5 entry"/>
  </properties>
 </tile>
 <tile id="48">
  <properties>
   <property name="code" type="int" value="49"/>
   <property name="meaning" value="gate 6 entry"/>
  </properties>
 </tile>
 <tile id="49">
  <properties>
   <property name="code" type="int" value="50"/>
   <property name="meaning" value="gate 0 exit"/>
  </properties>
 </tile>
 <tile id="50">
  <properties>
   <property name="code" type="int" value="51"/>
   <property name="meaning" value="gate 1 exit"/>
  </properties>
 </tile>
 <tile id="51">
  <properties>
   <property name="code" type="int" value="52"/>
   <property name="meaning" value="gate 2 exit"/>
  </properties>
 </tile>
 <tile id="52">
  <properties>
   <property name="code" type="int" value="53"/>
   <property name="meaning" value="gate 3 exit"/>
  </properties>
 </tile>
 <tile id="53">
  <properties>
   <property name="code" type="int" value="54"/>
   <property name="meaning" value="gate 4 exit"/>
  </properties>
 </tile>
 <tile id="54">
  <properties>
   <property name="code" type="int" value="55"/>
   <property name="meaning" value="gate 5 exit"/>
  </properties>
 </tile>
 <tile id="55">
  <properties>
   <property name="code" type="int" value="56"/>
   <property name="meaning" value="gate 6 exit"/>
  </properties>
 </tile>
 <tile id="56">
  <properties>
   <property name="code" type="int" value="57"/>
   <property name="meaning" value="gate 7 entry"/>
  </properties>
 </tile>
 <tile id="57">
  <properties>
   <property name="code" type="int" value="58"/>
   <property name="meaning" value="gate 8 entry"/>
  </properties>
 </tile>
 <tile id="58">
  <properties>
   <property name="code" type="int" value="59"/>
   <property name="meaning" value="gate 9 entry"/>
  </properties>
 </tile>
 <tile id="59">
  <properties>
   <property name="code" type="int" value="60"/>
   <property name="meaning" value="gate 10 entry"/>
  </properties>
 </tile>
 <tile id="60">
  <properties>
   <property name="code" type="int" value="61"/>
   <property name="meaning" value="gate 11 entry"/>
  </properties>
 </tile>
 <tile id="61">
  <properties>
   <property name="code" type="int" value="62"/>
   <property name="meaning" value="gate 12 entry"/>
  </properties>
 </tile>
 <tile id="62">
  <properties>
   <property name="code" type="int" value="63"/>
   <property name="meaning" value="gate 13 entry"/>
  </properties>
 </tile>
 <tile id="63">
  <properties>
   <property name="code" type="int" value="64"/>
   <property name="meaning" value="gate 7 exit"/>
  </properties>
 </tile>
 <tile id="64">
  <properties>
   <property name="code" type="int" value="65"/>
   <property name="meaning" value="gate 8 exit"/>
  </properties>
 </tile>
 <tile id="65">
  <properties>
   <property name="code" type="int" value="66"/>
   <property name="meaning" value="gate 9 exit"/>
  </properties>
 </tile>
 <tile id="66">
  <properties>
   <property name="code" type="int" value="67"/>
   <property name="meaning" value="gate 10 exit"/>
  </properties>
 </tile>
 <tile id="67">
  <properties>
   <property name="code" type="int" value="68"/>
   <property name="meaning" value="gate 11 exit"/>
  </properties>
 </tile>
 <tile id="68">
  <properties>
   <property name="code" type="int" value="69"/>
   <property name="meaning" value="gate 12 exit"/>
  </properties>
 </tile>
 <tile id="69">
  <properties>
   <property name="code" type="int" value="70"/>
   <property name="meaning" value="gate 13 exit"/>
  </properties>
 </tile>
 <tile id="70">
  <properties>
   <property name="code" type="int" value="71"/>
   <property name="meaning" value="gate 14 entry"/>
  </properties>
 </tile>
 <tile id="71">
  <properties>
   <property name="code" type="int" value="72"/>
   <property name="meaning" value="gate 15 entry"/>
  </properties>
 </tile>
 <tile id="72">
  <properties>
   <property name="code" type="int" value="73"/>
   <property name="meaning" value="gate 16 entry"/>
  </properties>
 </tile>
 <tile id="73">
  <properties>
   <property name="code" type="int" value="74"/>
   <property name="meaning" value="gate 17 entry"/>
  </properties>
 </tile>
 <tile id="74">
  <properties>
   <property name="code" type="int" value="75"/>
   <property name="meaning" value="gate 18 entry"/>
  </properties>
 </tile>
 <tile id="75">
  <properties>
   <property name="code" type="int" value="76"/>
   <property name="meaning" value="gate 19 entry"/>
  </properties>
 </tile>
 <tile id="76">
  <properties>
   <property name="code" type="int" value="77"/>
   <property name="meaning" value="gate 20 entry"/>
  </properties>
 </tile>
 <tile id="77">
  <properties>
   <property name="code" type="int" value="78"/>
   <property name="meaning" value="gate 14 exit"/>
  </properties>
 </tile>
 <tile id="78">
  <properties>
   <property name="code" type="int" value="79"/>
   <property name="meaning" value="gate 15 exit"/>
  </properties>
 </tile>
 <tile id="79">
  <properties>
   <property name="code" type="int" value="80"/>
   <property name="meaning" value="gate 16 exit"/>
  </properties>
 </tile>
 <tile id="80">
  <properties>
   <property name="code" type="int" value="81"/>
   <property name="meaning" value="gate 17 exit"/>
  </properties>
 </tile>
 <tile id="81">
  <properties>
   <property name="code" type="int" value="82"/>
   <property name="meaning" value="gate 18 exit"/>
  </properties>
 </tile>
 <tile id="82">
  <properties>
   <property name="code" type="int" value="83"/>
   <property name="meaning" value="gate 19 exit"/>
  </properties>
 </tile>
 <tile id="83">
  <properties>
   <property name="code" type="int" value="84"/>
   <property name="meaning" value="gate 20 exit"/>
  </properties>
 </tile>
</tileset>
